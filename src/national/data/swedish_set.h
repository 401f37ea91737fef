// The Swedish table set: keywords, menu tree and punctuation of the Swedish
// version.
// Written by a transcription script, not by hand; change it the same way.
//
// In a header, so that an edition whose tables are changes to these can
// build them at compile time.
#pragma once

#include <array>
#include <string_view>

#include "national/data/english_menu.h"
#include "national/menu_notation.h"
#include "national/national_tables.h"

namespace dolmet::swedish_set {

// Key names and brace commands.
// clang-format off
inline constexpr std::array<VocabularyEntry, kKeysCount> kKeys{{
    {0, "bs"},                  // bs
    {1, "backsteg"},            // backspace
    {2, "storh\xF6ger"},        // bigright
    {3, "esc"},                 // esc
    {4, "escape"},              // escape
    {5, "upp"},                 // up
    {6, "o"},                   // u
    {7, "ned"},                 // down
    {8, "d"},                   // d
    {9, "v\xE4nster"},          // left
    {10, "e"},                  // l
    {11, "h\xF6ger"},           // right
    {12, "r"},                  // r
    {13, "pgup"},               // pgup
    {14, "pgdn"},               // pgdn
    {15, "home"},               // home
    {16, "end"},                // end
    {17, "storv\xE4nster"},     // bigleft
    {18, "del"},                // del
    {19, "tabort"},             // delete
    {20, "red"},                // edit
    {21, "g\xE5_till"},         // goto
    {22, "abs"},                // abs
    {23, "namn"},               // name
    {24, "f\xF6nster"},         // window
    {25, "tabell"},             // table
    {26, "unders\xF6k"},        // query
    {27, "grafik"},             // graph
    {28, "kalk"},               // calc
    {29, "meny"},               // menu
    {30, "ins"},                // insert
    {31, "app1"},               // app1
    {32, "app2"},               // app2
    {33, "app3"},               // app3
    {34, "app4"},               // app4
    {35, "{"},                  // {
    {36, "}"},                  // }
    {37, "~"},                  // ~
    {38, "definiera"},          // define
    {39, "flyttatill"},         // branch
    {40, "retur"},              // return
    {41, "om"},                 // if
    {42, "l\xE4mna"},           // quit
    {43, "f\xF6r"},             // for
    {44, "h\xE4mtaetikt"},      // getlabel
    {45, "h\xE4mtanum"},        // getnumber
    {46, "menyanrop"},          // menucall
    {47, "g\xE5tillmeny"},      // menubranch
    {48, "l\xE5t"},             // let
    {49, "s\xE4tt"},            // put
    {50, "v\xE4nta"},           // wait
    {51, "ljudsignal"},         // beep
    {52, "f\xF6nsterp\xE5"},    // windowson
    {53, "f\xF6nsterav"},       // windowsoff
    {54, "panelp\xE5"},         // panelon
    {55, "panelav"},            // paneloff
    {56, "h\xE4mta"},           // get
    {57, "titta"},              // look
    {58, "indikera"},           // indicate
    {59, "inneh\xE5ll"},        // contents
    {60, "omkalk"},             // recalc
    {61, "omkalkkol"},          // recalccol
    {62, "blanka"},             // blank
    {63, "p\xE5" "fel"},        // onerror
    {64, "bryttill"},           // breakon
    {65, "brytfr\xE5n"},        // breakoff
    {66, "s\xE4nd"},            // dispatch
    {67, "f\xF6rbryt"},         // forbreak
    {68, "omstart"},            // restart
    {69, "\xF6ppna"},           // open
    {70, "st\xE4ng"},           // close
    {71, "l\xE4s"},             // read
    {72, "l\xE4srad"},          // readln
    {73, "skriv"},              // write
    {74, "skrivrad"},           // writeln
    {75, "h\xE4mtapos"},        // getpos
    {76, "s\xE4ttpos"},         // setpos
    {77, "filstorlek"},         // filesize
    {78, "omtangent"},          // ifkey
}};
// clang-format on

// @function names.
// clang-format off
inline constexpr std::array<VocabularyEntry, kFunctionsCount> kFunctions{{
    {0, "abs"},                 // abs
    {1, "acos"},                // acos
    {2, "asin"},                // asin
    {3, "atan"},                // atan
    {4, "atan2"},               // atan2
    {5, "cos"},                 // cos
    {6, "exp"},                 // exp
    {7, "int"},                 // int
    {8, "ln"},                  // ln
    {9, "log"},                 // log
    {10, "mod"},                // mod
    {11, "pi"},                 // pi
    {12, "slump"},              // rand
    {13, "avrund"},             // round
    {14, "sin"},                // sin
    {15, "rot"},                // sqrt
    {16, "tan"},                // tan
    {17, "falsk"},              // false
    {18, "om"},                 // if
    {19, "\xE4rfel"},           // iserr
    {20, "\xE4ret"},            // isna
    {21, "\xE4rnum"},           // isnumber
    {22, "\xE4rstr\xE4ng"},     // isstring
    {23, "sann"},               // true
    {24, "@"},                  // @
    {25, "cell"},               // cell
    {26, "cellmark\xF6r"},      // cellpointer
    {27, "v\xE4lj"},            // choose
    {28, "kol"},                // cols
    {29, "fel"},                // err
    {30, "hts\xF6k"},           // hlookup
    {31, "index"},              // index
    {32, "et"},                 // na
    {33, "rader"},              // rows
    {34, "vts\xF6k"},           // vlookup
    {35, "tecken"},             // char
    {36, "kod"},                // code
    {37, "exakt"},              // exact
    {38, "s\xF6k"},             // find
    {39, "v\xE4nster"},         // left
    {40, "l\xE4ngd"},           // length
    {41, "sm\xE5"},             // lower
    {42, "mitt"},               // mid
    {43, "n"},                  // n
    {44, "proper"},             // proper
    {45, "upprep"},             // repeat
    {46, "ers\xE4tt"},          // replace
    {47, "h\xF6ger"},           // right
    {48, "s"},                  // s
    {49, "str\xE4ng"},          // string
    {50, "st\xE4" "da"},        // trim
    {51, "stora"},              // upper
    {52, "v\xE4rde"},           // value
    {53, "datum"},              // date
    {54, "datumv\xE4rde"},      // datevalue
    {55, "nu"},                 // now
    {56, "tid"},                // time
    {57, "tidv\xE4rde"},        // timevalue
    {58, "dag"},                // day
    {59, "tim"},                // hour
    {60, "minut"},              // minute
    {61, "m\xE5nad"},           // month
    {62, "sekund"},             // second
    {63, "\xE5r"},              // year
    {64, "rfvnv"},              // cterm
    {65, "dfav"},               // ddb
    {66, "fv"},                 // fv
    {67, "ir"},                 // irr
    {68, "nvlf"},               // npv
    {69, "avbet"},              // pmt
    {70, "nv"},                 // pv
    {71, "prs"},                // rate
    {72, "lna"},                // sln
    {73, "\xE5" "atp"},         // syd
    {74, "tva"},                // term
    {75, "med"},                // avg
    {76, "r\xE4kna"},           // count
    {77, "max"},                // max
    {78, "min"},                // min
    {79, "std"},                // std
    {80, "sum"},                // sum
    {81, "var"},                // var
    {82, "dmed"},               // davg
    {83, "dr\xE4kna"},          // dcount
    {84, "dmax"},               // dmax
    {85, "dmin"},               // dmin
    {86, "dstd"},               // dstd
    {87, "dsum"},               // dsum
    {88, "dvar"},               // dvar
    {89, "match"},              // match
    {90, "rensa"},              // clean
    {91, "app"},                // app
}};
// clang-format on

// Logical operators written between # signs.
// clang-format off
inline constexpr std::array<VocabularyEntry, kOperatorsCount> kOperators{{
    {0, "icke"},                // not
    {1, "och"},                 // and
    {2, "eller"},               // or
}};
// clang-format on

// Argument-type words written after ":" inside braces.
// clang-format off
inline constexpr std::array<VocabularyEntry, kArgTypesCount> kArgTypes{{
    {0, "v\xE4rde"},            // value
    {1, "str\xE4ng"},           // string
}};
// clang-format on

// Item letters of each node, in string order; the comment gives the English ones.
// clang-format off
inline constexpr std::array<std::string_view, kMenuNodeCount> kMenuLetters{{
    "aokf1ugdslx",    // 0 wrcmfpgdsqx
    "gitkurfas",      // 1 gidcetwsp
    "feunrsoivk",     // 2 flenjpuivt
    "hscerlik",       // 3 rscxelid
    "sf",             // 4 pf
    "txabcdefugsinl",  // 5 txabcdefrvsonq
    "ftsudmra",       // 6 ftsqdmrp
    "nj",             // 7 ny
    "fekosun",        // 8 flcrpdz
    "kr",             // 9 cr
    "s\xE5" "dv",     // 10 srhd
    "bhvr",           // 11 bhvc
    "hvsor",          // 12 hvsuc
    "fev.a+pdtg\xE5",  // 13 fsc,g+pdthr
    "vhc",            // 14 lrc
    "sue\xE5t",       // 15 cdlrt
    "kas",            // 16 cas
    "fv",             // 17 fv
    "aud\xF6",        // 18 wpgo
    "ts",             // 19 tn
    "orsi\xE5\xF6" "bl",  // 20 rlpocagq
    "lsxtc",          // 21 lbxsp
    "gxabcdefl",      // 22 gxabcdefq
    "bfrgskvdl",      // 23 lftgscbdq
    "asu\xE5",        // 24 ucdr
    "12\xE5",         // 25 12r
    "dps\xE5" "bl",   // 26 dpsrgq
    "ikuster\xE5l",   // 27 icofeudrq
    "im",             // 28 im
    "xyus\xE5" "bl",  // 29 xyoirgq
    "fiu\xE5" "bl",   // 30 fiorgq
    "nkrami",         // 31 ncrami
    "pa",             // 32 ed
    "skgu\xF6l",      // 33 pdsuoq
    "12345t",         // 34 12345t
    "hnvu",           // 35 rdlu
    "hn",             // 36 en
    "ue",             // 37 cr
    "hfmgks\xF6l",    // 38 hfmbspoq
    "aogf",           // 39 arbf
    "abcdef",         // 40 abcdef
    "gabcdefl",       // 41 gabcdefq
    "faxy",           // 42 fsxy
    "hvbr",           // 43 hvbc
    "yxh",            // 44 yxs
    "abcdefl",        // 45 abcdefq
    "ut",             // 46 cd
    "bn",             // 47 cz
    "sr",             // 48 ce
    "gavhtbspknl",    // 49 ialrtbpwsnq
    "ihk",            // 50 ihc
    "vhtb",           // 51 lrtb
    "kr",             // 52 cr
    "scfo",           // 53 acfu
    "lsbi",           // 54 lsbn
    "amu\xF6" "fil",  // 55 amlufiq
    "jn",             // 56 yn
    "cv\xF6hu",       // 57 clarb
    "1234",           // 58 1234
    "ivdtl",          // 59 pcdtq
    "abcdefgh",       // 60 abcdefgh
    "ps",             // 61 ps
    "abcd",           // 62 abcd
    "abcd",           // 63 abcd
    "of",             // 64 ir
    "sin",            // 65 sin
    "fev.a+pdtg",     // 66 fsc,g+pdth
    "igcrqlnm",       // 67 igcrqlnm
    "jn",             // 68 yn
    "nj",             // 69 ny
    "ue",             // 70 cr
    "ue",             // 71 cr
    "vhc",            // 72 lrc
    "aud\xF6",        // 73 wpgo
    "nj",             // 74 ny
    "fev.a+pdtg",     // 75 fsc,g+pdth
    "12345t",         // 76 12345t
    "1234",           // 77 1234
    "12345678",       // 78 12345678
    "1234",           // 79 1234
    "123456789",      // 80 123456789
    "zas",            // 81 zda
    "",               // 82 
}};
// clang-format on
static_assert(letters_fit_shape(kEnglishMenuBytes, kMenuLetters),
              "the Swedish letters must fit the English tree node by node");

inline constexpr auto kMenuBytes = with_menu_letters(kEnglishMenuBytes, kMenuLetters);
inline constexpr auto kMenuNodes = menu_nodes(kMenuBytes);

} // namespace dolmet::swedish_set

// The Italian table set: keywords, menu tree and punctuation of the Italian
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

namespace dolmet::italian_set {

// Key names and brace commands.
// clang-format off
inline constexpr std::array<VocabularyEntry, kKeysCount> kKeys{{
    {0, "rcre"},                // bs
    {1, "ritcara"},             // backspace
    {2, "pagdestra"},           // bigright
    {3, "esc"},                 // esc
    {4, "escape"},              // escape
    {5, "alto"},                // up
    {6, "a"},                   // u
    {7, "basso"},               // down
    {8, "b"},                   // d
    {9, "sinistra"},            // left
    {10, "s"},                  // l
    {11, "destra"},             // right
    {12, "d"},                  // r
    {13, "pgup"},               // pgup
    {14, "pgdn"},               // pgdn
    {15, "home"},               // home
    {16, "end"},                // end
    {17, "pagsinistra"},        // bigleft
    {18, "del"},                // del
    {19, "elimina"},            // delete
    {20, "modifica"},           // edit
    {21, "posiziona"},          // goto
    {22, "assoluto"},           // abs
    {23, "nomi"},               // name
    {24, "finestra"},           // window
    {25, "tabella"},            // table
    {26, "base"},               // query
    {27, "grafo"},              // graph
    {28, "calcola"},            // calc
    {29, "menu"},               // menu
    {30, "ins"},                // insert
    {31, "app1"},               // app1
    {32, "app2"},               // app2
    {33, "app3"},               // app3
    {34, "app4"},               // app4
    {35, "{"},                  // {
    {36, "}"},                  // }
    {37, "~"},                  // ~
    {38, "definisce"},          // define
    {39, "salto"},              // branch
    {40, "rientra"},            // return
    {41, "se"},                 // if
    {42, "uscita"},             // quit
    {43, "per"},                // for
    {44, "accettae"},           // getlabel
    {45, "accettan"},           // getnumber
    {46, "chiamamenu"},         // menucall
    {47, "saltomenu"},          // menubranch
    {48, "poni"},               // let
    {49, "mette"},              // put
    {50, "attesa"},             // wait
    {51, "bip"},                // beep
    {52, "finvis"},             // windowson
    {53, "fininvis"},           // windowsoff
    {54, "menuvis"},            // panelon
    {55, "menuinvis"},          // paneloff
    {56, "accetta"},            // get
    {57, "guarda"},             // look
    {58, "indica"},             // indicate
    {59, "contenuto"},          // contents
    {60, "ricalc"},             // recalc
    {61, "riccol"},             // recalccol
    {62, "vuota"},              // blank
    {63, "caserr"},             // onerror
    {64, "breaksi"},            // breakon
    {65, "breakno"},            // breakoff
    {66, "indirizzo"},          // dispatch
    {67, "fineper"},            // forbreak
    {68, "riparte"},            // restart
    {69, "apre"},               // open
    {70, "chiude"},             // close
    {71, "legge"},              // read
    {72, "leggeriga"},          // readln
    {73, "scrive"},             // write
    {74, "scriveriga"},         // writeln
    {75, "regpos"},             // getpos
    {76, "impos"},              // setpos
    {77, "dimarch"},            // filesize
    {78, "tastose"},            // ifkey
}};
// clang-format on

// @function names.
// clang-format off
inline constexpr std::array<VocabularyEntry, kFunctionsCount> kFunctions{{
    {0, "ass"},                 // abs
    {1, "acos"},                // acos
    {2, "asen"},                // asin
    {3, "atan"},                // atan
    {4, "atan2"},               // atan2
    {5, "cos"},                 // cos
    {6, "esp"},                 // exp
    {7, "int"},                 // int
    {8, "logn"},                // ln
    {9, "log"},                 // log
    {10, "mod"},                // mod
    {11, "pi"},                 // pi
    {12, "cas"},                // rand
    {13, "arrot"},              // round
    {14, "sen"},                // sin
    {15, "radq"},               // sqrt
    {16, "tan"},                // tan
    {17, "falso"},              // false
    {18, "se"},                 // if
    {19, "derr"},               // iserr
    {20, "dnd"},                // isna
    {21, "dnumero"},            // isnumber
    {22, "dstringa"},           // isstring
    {23, "vero"},               // true
    {24, "@"},                  // @
    {25, "cella"},              // cell
    {26, "cursore"},            // cellpointer
    {27, "scelta"},             // choose
    {28, "colonne"},            // cols
    {29, "err"},                // err
    {30, "scansor"},            // hlookup
    {31, "ind"},                // index
    {32, "nd"},                 // na
    {33, "righe"},              // rows
    {34, "scansver"},           // vlookup
    {35, "car"},                // char
    {36, "codice"},             // code
    {37, "esatto"},             // exact
    {38, "ricer"},              // find
    {39, "sinistra"},           // left
    {40, "lungh"},              // length
    {41, "minusc"},             // lower
    {42, "mezzo"},              // mid
    {43, "n"},                  // n
    {44, "nomepro"},            // proper
    {45, "ripeti"},             // repeat
    {46, "sostit"},             // replace
    {47, "destra"},             // right
    {48, "s"},                  // s
    {49, "stringa"},            // string
    {50, "tronca"},             // trim
    {51, "maiusc"},             // upper
    {52, "valore"},             // value
    {53, "data"},               // date
    {54, "orddata"},            // datevalue
    {55, "adesso"},             // now
    {56, "orario"},             // time
    {57, "ordora"},             // timevalue
    {58, "giorno"},             // day
    {59, "ora"},                // hour
    {60, "minuti"},             // minute
    {61, "mese"},               // month
    {62, "secondi"},            // second
    {63, "anno"},               // year
    {64, "cterm"},              // cterm
    {65, "ddb"},                // ddb
    {66, "valfut"},             // fv
    {67, "ammort"},             // irr
    {68, "van"},                // npv
    {69, "pagam"},              // pmt
    {70, "valatt"},             // pv
    {71, "tasso"},              // rate
    {72, "aqc"},                // sln
    {73, "syd"},                // syd
    {74, "term"},               // term
    {75, "media"},              // avg
    {76, "cont"},               // count
    {77, "max"},                // max
    {78, "min"},                // min
    {79, "scarto"},             // std
    {80, "somma"},              // sum
    {81, "var"},                // var
    {82, "mediadb"},            // davg
    {83, "contdb"},             // dcount
    {84, "maxdb"},              // dmax
    {85, "mindb"},              // dmin
    {86, "scartodb"},           // dstd
    {87, "sommadb"},            // dsum
    {88, "vardb"},              // dvar
    {89, "corrisp"},            // match
    {90, "chiarif"},            // clean
    {91, "app"},                // app
}};
// clang-format on

// Logical operators written between # signs.
// clang-format off
inline constexpr std::array<VocabularyEntry, kOperatorsCount> kOperators{{
    {0, "not"},                 // not
    {1, "and"},                 // and
    {2, "or"},                  // or
}};
// clang-format on

// Argument-type words written after ":" inside braces.
// clang-format off
inline constexpr std::array<VocabularyEntry, kArgTypesCount> kArgTypes{{
    {0, "value"},               // value
    {1, "stringa"},             // string
}};
// clang-format on

// Item letters of each node, in string order; the comment gives the English ones.
// clang-format off
inline constexpr std::array<std::string_view, kMenuNodeCount> kMenuLetters{{
    "fzcmasgdoux",    // 0 wrcmfpgdsqx
    "giecvtfsp",      // 1 gidcetwsp
    "fesnaplivt",     // 2 flenjpuivt
    "csaedlui",       // 3 rscxelid
    "sa",             // 4 pf
    "txabcdefrvsonu",  // 5 txabcdefrvsonq
    "rtobfmsa",       // 6 ftsqdmrp
    "ns",             // 7 ny
    "fplrisz",        // 8 flcrpdz
    "cr",             // 9 cr
    "irnv",           // 10 srhd
    "eova",           // 11 bhvc
    "ovcda",          // 12 hvsuc
    "fsv.g+pdtnr",    // 13 fsc,g+pdthr
    "sdc",            // 14 lrc
    "caert",          // 15 cdlrt
    "cas",            // 16 cas
    "fv",             // 17 fv
    "fsga",           // 18 wpgo
    "tn",             // 19 tn
    "zrpolivu",       // 20 rlpocagq
    "lixpt",          // 21 lbxsp
    "gxabcdefu",      // 22 gxabcdefq
    "lftgscbeu",      // 23 lftgscbdq
    "ucea",           // 24 ucdr
    "12a",            // 25 12r
    "z12avu",         // 26 dpsrgq
    "oceitsdau",      // 27 icofeudrq
    "im",             // 28 im
    "xyzirvu",        // 29 xyoirgq
    "rczavu",         // 30 fiorgq
    "ncrami",         // 31 ncrami
    "ad",             // 32 ed
    "sipaou",         // 33 pdsuoq
    "12345o",         // 34 12345t
    "dbsa",           // 35 rdlu
    "iz",             // 36 en
    "as",             // 37 cr
    "tcmbilau",       // 38 hfmbspoq
    "tzbf",           // 39 arbf
    "abcdef",         // 40 abcdef
    "gabcdefu",       // 41 gabcdefq
    "psxy",           // 42 fsxy
    "oven",           // 43 hvbc
    "yxp",            // 44 yxs
    "abcdefu",        // 45 abcdefq
    "ac",             // 46 cd
    "ea",             // 47 cz
    "cm",             // 48 ce
    "irsdablpfnu",    // 49 ialrtbpwsnq
    "igo",            // 50 ihc
    "sdab",           // 51 lrtb
    "cr",             // 52 cr
    "rfsn",           // 53 acfu
    "rsen",           // 54 lsbn
    "amisfvu",        // 55 amlufiq
    "sn",             // 56 yn
    "csadb",          // 57 clarb
    "1234",           // 58 1234
    "pvdou",          // 59 pcdtq
    "abcdefgh",       // 60 abcdefgh
    "ps",             // 61 ps
    "abcd",           // 62 abcd
    "abcd",           // 63 abcd
    "di",             // 64 ir
    "sin",            // 65 sin
    "fsv.g+pdtn",     // 66 fsc,g+pdth
    "igcrqlnm",       // 67 igcrqlnm
    "sn",             // 68 yn
    "ns",             // 69 ny
    "as",             // 70 cr
    "as",             // 71 cr
    "sdc",            // 72 lrc
    "fsga",           // 73 wpgo
    "ns",             // 74 ny
    "fsv.g+pdtn",     // 75 fsc,g+pdth
    "12345o",         // 76 12345t
    "1234",           // 77 1234
    "12345678",       // 78 12345678
    "1234",           // 79 1234
    "123456789",      // 80 123456789
    "zdc",            // 81 zda
    "",               // 82 
}};
// clang-format on
static_assert(letters_fit_shape(kEnglishMenuBytes, kMenuLetters),
              "the Italian letters must fit the English tree node by node");

inline constexpr auto kMenuBytes = with_menu_letters(kEnglishMenuBytes, kMenuLetters);
inline constexpr auto kMenuNodes = menu_nodes(kMenuBytes);

} // namespace dolmet::italian_set

// The German table set: keywords, menu tree and punctuation of the German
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

namespace dolmet::german_set {

// Key names and brace commands.
// clang-format off
inline constexpr std::array<VocabularyEntry, kKeysCount> kKeys{{
    {0, "RT"},                  // bs
    {1, "R\xFC" "cktaste"},     // backspace
    {2, "Sprungrechts"},        // bigright
    {3, "Esc"},                 // esc
    {4, "Escape"},              // escape
    {5, "Oben"},                // up
    {6, "O"},                   // u
    {7, "Unten"},               // down
    {8, "U"},                   // d
    {9, "Links"},               // left
    {10, "L"},                  // l
    {11, "Rechts"},             // right
    {12, "R"},                  // r
    {13, "Pgup"},               // pgup
    {14, "Pgdn"},               // pgdn
    {15, "Home"},               // home
    {16, "End"},                // end
    {17, "Sprunglinks"},        // bigleft
    {18, "Del"},                // del
    {19, "Delete"},             // delete
    {20, "Edit"},               // edit
    {21, "Gehezu"},             // goto
    {22, "Abs"},                // abs
    {23, "Name"},               // name
    {24, "Fenster"},            // window
    {25, "Tabelle"},            // table
    {26, "Abfrage"},            // query
    {27, "Grafik"},             // graph
    {28, "Kalk"},               // calc
    {29, "Men\xFC"},            // menu
    {30, "Ins"},                // insert
    {31, "App1"},               // app1
    {32, "App2"},               // app2
    {33, "App3"},               // app3
    {34, "App4"},               // app4
    {35, "{"},                  // {
    {36, "}"},                  // }
    {37, "~"},                  // ~
    {38, "Definition"},         // define
    {39, "Sprung"},             // branch
    {40, "Zur\xFC" "ck"},       // return
    {41, "Wenn"},               // if
    {42, "Stop"},               // quit
    {43, "F\xFCr"},             // for
    {44, "Labeleintrag"},       // getlabel
    {45, "Zahleneintrag"},      // getnumber
    {46, "Men\xFC" "aufruf"},   // menucall
    {47, "Men\xFCsprung"},      // menubranch
    {48, "Sei"},                // let
    {49, "Setze"},              // put
    {50, "Warten"},             // wait
    {51, "Ton"},                // beep
    {52, "Fensterein"},         // windowson
    {53, "Fensteraus"},         // windowsoff
    {54, "Bedienfeldein"},      // panelon
    {55, "Bedienfeldaus"},      // paneloff
    {56, "Eintrag"},            // get
    {57, "Taste"},              // look
    {58, "Anzeige"},            // indicate
    {59, "Inhalt"},             // contents
    {60, "Berechne"},           // recalc
    {61, "Berechnespalten"},    // recalccol
    {62, "Leer"},               // blank
    {63, "Beifehler"},          // onerror
    {64, "Breakein"},           // breakon
    {65, "Breakaus"},           // breakoff
    {66, "Holadresse"},         // dispatch
    {67, "F\xFCrbreak"},        // forbreak
    {68, "Restart"},            // restart
    {69, "Er\xF6" "ffne"},      // open
    {70, "Schliesse"},          // close
    {71, "Lies"},               // read
    {72, "Lieszl"},             // readln
    {73, "Schreibe"},           // write
    {74, "Schreibezl"},         // writeln
    {75, "Holpos"},             // getpos
    {76, "Setzepos"},           // setpos
    {77, "Dateiumfang"},        // filesize
    {78, "Wenntaste"},          // ifkey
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
    {7, "ganzzahl"},            // int
    {8, "ln"},                  // ln
    {9, "log"},                 // log
    {10, "mod"},                // mod
    {11, "pi"},                 // pi
    {12, "zufallszahl"},        // rand
    {13, "runden"},             // round
    {14, "sin"},                // sin
    {15, "wurzel"},             // sqrt
    {16, "tan"},                // tan
    {17, "falsch"},             // false
    {18, "wenn"},               // if
    {19, "istfehler"},          // iserr
    {20, "istnv"},              // isna
    {21, "istzahl"},            // isnumber
    {22, "istfolge"},           // isstring
    {23, "wahr"},               // true
    {24, "@"},                  // @
    {25, "zelle"},              // cell
    {26, "zellzeiger"},         // cellpointer
    {27, "wahl"},               // choose
    {28, "spalten"},            // cols
    {29, "fehler"},             // err
    {30, "hverweis"},           // hlookup
    {31, "index"},              // index
    {32, "nv"},                 // na
    {33, "zeilen"},             // rows
    {34, "vverweis"},           // vlookup
    {35, "zeichen"},            // char
    {36, "code"},               // code
    {37, "gleich"},             // exact
    {38, "finden"},             // find
    {39, "links"},              // left
    {40, "l\xE4nge"},           // length
    {41, "klein"},              // lower
    {42, "mitte"},              // mid
    {43, "w"},                  // n
    {44, "eigenname"},          // proper
    {45, "wiederholen"},        // repeat
    {46, "ersetzen"},           // replace
    {47, "rechts"},             // right
    {48, "f"},                  // s
    {49, "folge"},              // string
    {50, "kompr"},              // trim
    {51, "gross"},              // upper
    {52, "wert"},               // value
    {53, "datum"},              // date
    {54, "datumwert"},          // datevalue
    {55, "jetzt"},              // now
    {56, "zeit"},               // time
    {57, "zeitwert"},           // timevalue
    {58, "tag"},                // day
    {59, "stunde"},             // hour
    {60, "minute"},             // minute
    {61, "monat"},              // month
    {62, "sekunde"},            // second
    {63, "jahr"},               // year
    {64, "lauf"},               // cterm
    {65, "afadeg"},             // ddb
    {66, "zukwert"},            // fv
    {67, "intzins"},            // irr
    {68, "netaktwert"},         // npv
    {69, "rate"},               // pmt
    {70, "aktwert"},            // pv
    {71, "zins"},               // rate
    {72, "afalin"},             // sln
    {73, "afadig"},             // syd
    {74, "ann"},                // term
    {75, "mittelwert"},         // avg
    {76, "anzahl"},             // count
    {77, "max"},                // max
    {78, "min"},                // min
    {79, "stdabw"},             // std
    {80, "summe"},              // sum
    {81, "var"},                // var
    {82, "dmittelwert"},        // davg
    {83, "danzahl"},            // dcount
    {84, "dmax"},               // dmax
    {85, "dmin"},               // dmin
    {86, "dstdabw"},            // dstd
    {87, "dsumme"},             // dsum
    {88, "dvar"},               // dvar
    {89, "stimmt"},             // match
    {90, "kl\xE4ren"},          // clean
    {91, "anw"},                // app
}};
// clang-format on

// Logical operators written between # signs.
// clang-format off
inline constexpr std::array<VocabularyEntry, kOperatorsCount> kOperators{{
    {0, "nicht"},               // not
    {1, "und"},                 // and
    {2, "oder"},                // or
}};
// clang-format on

// Argument-type words written after ":" inside braces.
// clang-format off
inline constexpr std::array<VocabularyEntry, kArgTypesCount> kArgTypes{{
    {0, "Wert"},                // value
    {1, "Zeichenfolge"},        // string
}};
// clang-format on

// Item letters of each node, in string order; the comment gives the English ones.
// clang-format off
inline constexpr std::array<std::string_view, kMenuNodeCount> kMenuLetters{{
    "abkvtogdsex",    // 0 wrcmfpgdsqx
    "gelsrtfpn",      // 1 gidcetwsp
    "fjrnosuewt",     // 2 flenjpuivt
    "lskerdfi",       // 3 rscxelid
    "da",             // 4 pf
    "txabcdefvksonz",  // 5 txabcdefrvsonq
    "ftsavmrd",       // 6 ftsqdmrp
    "nj",             // 7 ny
    "fjbnsv0",        // 8 flcrpdz
    "sz",             // 9 cr
    "bsva",           // 10 srhd
    "bhva",           // 11 bhvc
    "hvsul",          // 12 hvsuc
    "few.s+pdtvz",    // 13 fsc,g+pdthr
    "lrz",            // 14 lrc
    "elbzt",          // 15 cdlrt
    "kas",            // 16 cas
    "fw",             // 17 fv
    "adgw",           // 18 wpgo
    "tz",             // 19 tn
    "bnsoljdz",       // 20 rlpocagq
    "lbxgk",          // 21 lbxsp
    "gxabcdefz",      // 22 gxabcdefq
    "lftrscmbz",      // 23 lftgscbdq
    "welv",           // 24 ucdr
    "12v",            // 25 12r
    "d12vsz",         // 26 dpsrgq
    "bkafeulvz",      // 27 icofeudrq
    "im",             // 28 im
    "xyasvrz",        // 29 xyoirgq
    "feavsz",         // 30 fiorgq
    "nszami",         // 31 ncrami
    "jn",             // 32 ed
    "dipaoe",         // 33 pdsuoq
    "12345u",         // 34 12345t
    "rulo",           // 35 rdlu
    "gb",             // 36 en
    "nj",             // 37 cr
    "kfraiswz",       // 38 hfmbspoq
    "sbaf",           // 39 arbf
    "abcdef",         // 40 abcdef
    "gabcdefz",       // 41 gabcdefq
    "ezxy",           // 42 fsxy
    "hvbl",           // 43 hvbc
    "yxs",            // 44 yxs
    "abcdefz",        // 45 abcdefq
    "nj",             // 46 cd
    "bn",             // 47 cz
    "e\xE4",          // 48 ce
    "ialrouswfnz",    // 49 ialrtbpwsnq
    "ihu",            // 50 ihc
    "lrou",           // 51 lrtb
    "sz",             // 52 cr
    "wzfu",           // 53 acfu
    "lsbk",           // 54 lsbn
    "amuofiz",        // 55 amlufiq
    "jn",             // 56 yn
    "zloru",          // 57 clarb
    "1234",           // 58 1234
    "iwduz",          // 59 pcdtq
    "abcdefgh",       // 60 abcdefgh
    "ps",             // 61 ps
    "abcd",           // 62 abcd
    "abcd",           // 63 abcd
    "di",             // 64 ir
    "sik",            // 65 sin
    "few.s+pdtv",     // 66 fsc,g+pdth
    "igcrqlnm",       // 67 igcrqlnm
    "jn",             // 68 yn
    "nj",             // 69 ny
    "nj",             // 70 cr
    "nj",             // 71 cr
    "lrz",            // 72 lrc
    "adgw",           // 73 wpgo
    "nj",             // 74 ny
    "few.s+pdtv",     // 75 fsc,g+pdth
    "12345u",         // 76 12345t
    "1234",           // 77 1234
    "12345678",       // 78 12345678
    "1234",           // 79 1234
    "123456789",      // 80 123456789
    "zas",            // 81 zda
    "",               // 82 
}};
// clang-format on
static_assert(letters_fit_shape(kEnglishMenuBytes, kMenuLetters),
              "the German letters must fit the English tree node by node");

inline constexpr auto kMenuBytes = with_menu_letters(kEnglishMenuBytes, kMenuLetters);
inline constexpr auto kMenuNodes = menu_nodes(kMenuBytes);

} // namespace dolmet::german_set

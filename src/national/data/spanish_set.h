// The Spanish table set: keywords, menu tree and punctuation of the Spanish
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

namespace dolmet::spanish_set {

// Key names and brace commands.
// clang-format off
inline constexpr std::array<VocabularyEntry, kKeysCount> kKeys{{
    {0, "rt"},                  // bs
    {1, "retroceso"},           // backspace
    {2, "saltodcha"},           // bigright
    {3, "esc"},                 // esc
    {4, "escape"},              // escape
    {5, "arriba"},              // up
    {6, "ar"},                  // u
    {7, "abajo"},               // down
    {8, "ab"},                  // d
    {9, "izda"},                // left
    {10, "i"},                  // l
    {11, "dcha"},               // right
    {12, "d"},                  // r
    {13, "pgup"},               // pgup
    {14, "pgdn"},               // pgdn
    {15, "home"},               // home
    {16, "end"},                // end
    {17, "saltoizda"},          // bigleft
    {18, "del"},                // del
    {19, "del"},                // delete
    {20, "edicion"},            // edit
    {21, "ir"},                 // goto
    {22, "abs"},                // abs
    {23, "nombre"},             // name
    {24, "ventana"},            // window
    {25, "tabla"},              // table
    {26, "datos"},              // query
    {27, "grafico"},            // graph
    {28, "calculo"},            // calc
    {29, "menu"},               // menu
    {30, "ins"},                // insert
    {31, "app1"},               // app1
    {32, "app2"},               // app2
    {33, "app3"},               // app3
    {34, "app4"},               // app4
    {35, "{"},                  // {
    {36, "}"},                  // }
    {37, "~"},                  // ~
    {38, "definir"},            // define
    {39, "bifurcar"},           // branch
    {40, "volver"},             // return
    {41, "si"},                 // if
    {42, "salir"},              // quit
    {43, "desde"},              // for
    {44, "leerrotulo"},         // getlabel
    {45, "leernumero"},         // getnumber
    {46, "llamarmenu"},         // menucall
    {47, "menubifurcar"},       // menubranch
    {48, "dejar"},              // let
    {49, "meter"},              // put
    {50, "esperar"},            // wait
    {51, "bip"},                // beep
    {52, "activvent"},          // windowson
    {53, "desactvent"},         // windowsoff
    {54, "activmenu"},          // panelon
    {55, "desactmenu"},         // paneloff
    {56, "leertecla"},          // get
    {57, "consultar"},          // look
    {58, "indicar"},            // indicate
    {59, "contenido"},          // contents
    {60, "recalcfil"},          // recalc
    {61, "recalccol"},          // recalccol
    {62, "vaciar"},             // blank
    {63, "casoerror"},          // onerror
    {64, "activbreak"},         // breakon
    {65, "desactbreak"},        // breakoff
    {66, "remitir"},            // dispatch
    {67, "salirbucle"},         // forbreak
    {68, "suspender"},          // restart
    {69, "abrir"},              // open
    {70, "cerrar"},             // close
    {71, "leer"},               // read
    {72, "leerlin"},            // readln
    {73, "escribir"},           // write
    {74, "escribirlin"},        // writeln
    {75, "obtenerpos"},         // getpos
    {76, "fijarpos"},           // setpos
    {77, "tama\xF1ofichero"},   // filesize
    {78, "sitecla"},            // ifkey
}};
// clang-format on

// @function names.
// clang-format off
inline constexpr std::array<VocabularyEntry, kFunctionsCount> kFunctions{{
    {0, "abs"},                 // abs
    {1, "acos"},                // acos
    {2, "asen"},                // asin
    {3, "atan"},                // atan
    {4, "atan2"},               // atan2
    {5, "cos"},                 // cos
    {6, "exp"},                 // exp
    {7, "ent"},                 // int
    {8, "ln"},                  // ln
    {9, "log"},                 // log
    {10, "resto"},              // mod
    {11, "pi"},                 // pi
    {12, "aleat"},              // rand
    {13, "redond"},             // round
    {14, "sen"},                // sin
    {15, "rcuad"},              // sqrt
    {16, "tan"},                // tan
    {17, "falso"},              // false
    {18, "si"},                 // if
    {19, "eserr"},              // iserr
    {20, "esnd"},               // isna
    {21, "esnum"},              // isnumber
    {22, "escadena"},           // isstring
    {23, "verdad"},             // true
    {24, "@"},                  // @
    {25, "celda"},              // cell
    {26, "indicadorcelda"},     // cellpointer
    {27, "elegir"},             // choose
    {28, "cols"},               // cols
    {29, "err"},                // err
    {30, "consulh"},            // hlookup
    {31, "indice"},             // index
    {32, "nd"},                 // na
    {33, "filas"},              // rows
    {34, "consulv"},            // vlookup
    {35, "car"},                // char
    {36, "codigo"},             // code
    {37, "igual"},              // exact
    {38, "buscar"},             // find
    {39, "izda"},               // left
    {40, "longitud"},           // length
    {41, "minusc"},             // lower
    {42, "med"},                // mid
    {43, "n"},                  // n
    {44, "nompropio"},          // proper
    {45, "repetir"},            // repeat
    {46, "sustituir"},          // replace
    {47, "derecha"},            // right
    {48, "c"},                  // s
    {49, "cadena"},             // string
    {50, "supresp"},            // trim
    {51, "mayusc"},             // upper
    {52, "valor"},              // value
    {53, "fecha"},              // date
    {54, "valfecha"},           // datevalue
    {55, "actual"},             // now
    {56, "vhora"},              // time
    {57, "valhora"},            // timevalue
    {58, "dia"},                // day
    {59, "hora"},               // hour
    {60, "minuto"},             // minute
    {61, "mes"},                // month
    {62, "segundo"},            // second
    {63, "a\xF1o"},             // year
    {64, "cperiodo"},           // cterm
    {65, "ddb"},                // ddb
    {66, "valfut"},             // fv
    {67, "tir"},                // irr
    {68, "van"},                // npv
    {69, "amort"},              // pmt
    {70, "valact"},             // pv
    {71, "tasa"},               // rate
    {72, "sln"},                // sln
    {73, "syd"},                // syd
    {74, "periodo"},            // term
    {75, "media"},              // avg
    {76, "cuenta"},             // count
    {77, "max"},                // max
    {78, "min"},                // min
    {79, "std"},                // std
    {80, "suma"},               // sum
    {81, "var"},                // var
    {82, "bmedia"},             // davg
    {83, "bcuenta"},            // dcount
    {84, "bmax"},               // dmax
    {85, "bmin"},               // dmin
    {86, "bstd"},               // dstd
    {87, "bsuma"},              // dsum
    {88, "bvar"},               // dvar
    {89, "corresp"},            // match
    {90, "despejar"},           // clean
    {91, "aplic"},              // app
}};
// clang-format on

// Logical operators written between # signs.
// clang-format off
inline constexpr std::array<VocabularyEntry, kOperatorsCount> kOperators{{
    {0, "NO"},                  // not
    {1, "Y"},                   // and
    {2, "O"},                   // or
}};
// clang-format on

// Argument-type words written after ":" inside braces.
// clang-format off
inline constexpr std::array<VocabularyEntry, kArgTypesCount> kArgTypes{{
    {0, "value"},               // value
    {1, "CADENA"},              // string
}};
// clang-format on

// Item letters of each node, in string order; the comment gives the English ones.
// clang-format off
inline constexpr std::array<std::string_view, kMenuNodeCount> kMenuLetters{{
    "hrcmfigdstx",    // 0 wrcmfpgdsqx
    "giscbtvep",      // 1 gidcetwsp
    "frbnjpdevt",     // 2 flenjpuivt
    "rgcxblid",       // 3 rscxelid
    "if",             // 4 pf
    "txabcdefrvgons",  // 5 txabcdefrvsonq
    "ltodfmra",       // 6 ftsqdmrp
    "ns",             // 7 ny
    "fparbcs",        // 8 flcrpdz
    "cf",             // 9 cr
    "faov",           // 10 srhd
    "ahve",           // 11 bhvc
    "hvsne",          // 12 hvsuc
    "fcm.g+%dtor",    // 13 fsc,g+pdthr
    "idc",            // 14 lrc
    "csurt",          // 15 cdlrt
    "csr",            // 16 cas
    "fv",             // 17 fv
    "higo",           // 18 wpgo
    "tn",             // 19 tn
    "rlpoeais",       // 20 rlpocagq
    "lbxas",          // 21 lbxsp
    "gxabcdefs",      // 22 gxabcdefq
    "lftrecbds",      // 23 lftgscbdq
    "ucsr",           // 24 ucdr
    "12r",            // 25 12r
    "d12rcs",         // 26 dpsrgq
    "ecrbxuoas",      // 27 icofeudrq
    "im",             // 28 im
    "xyrivas",        // 29 xyoirgq
    "lercas",         // 30 fiorgq
    "npfami",         // 31 ncrami
    "sn",             // 32 ed
    "idepos",         // 33 pdsuoq
    "12345h",         // 34 12345t
    "daip",           // 35 rdlu
    "ta",             // 36 en
    "cr",             // 37 cr
    "cpmbilos",       // 38 hfmbspoq
    "trbf",           // 39 arbf
    "abcdef",         // 40 abcdef
    "gabcdefs",       // 41 gabcdefq
    "psxy",           // 42 fsxy
    "hvan",           // 43 hvbc
    "yxi",            // 44 yxs
    "abcdefs",        // 45 abcdefq
    "cs",             // 46 cd
    "co",             // 47 cz
    "ce",             // 48 ce
    "caid1ulepns",    // 49 ialrtbpwsnq
    "igf",            // 50 ihc
    "idsa",           // 51 lrtb
    "cf",             // 52 cr
    "rfcs",           // 53 acfu
    "lsan",           // 54 lsbn
    "amlbfis",        // 55 amlufiq
    "sn",             // 56 yn
    "cipda",          // 57 clarb
    "1234",           // 58 1234
    "pmdhs",          // 59 pcdtq
    "abcdefgh",       // 60 abcdefgh
    "ps",             // 61 ps
    "abcd",           // 62 abcd
    "abcd",           // 63 abcd
    "di",             // 64 ir
    "sin",            // 65 sin
    "fcm.g+%dto",     // 66 fsc,g+pdth
    "igcrqlnm",       // 67 igcrqlnm
    "sn",             // 68 yn
    "ns",             // 69 ny
    "cr",             // 70 cr
    "cr",             // 71 cr
    "idc",            // 72 lrc
    "higo",           // 73 wpgo
    "ns",             // 74 ny
    "fcm.g+%dto",     // 75 fsc,g+pdth
    "12345h",         // 76 12345t
    "1234",           // 77 1234
    "12345678",       // 78 12345678
    "1234",           // 79 1234
    "123456789",      // 80 123456789
    "zda",            // 81 zda
    "",               // 82 
}};
// clang-format on
static_assert(letters_fit_shape(kEnglishMenuBytes, kMenuLetters),
              "the Spanish letters must fit the English tree node by node");

inline constexpr auto kMenuBytes = with_menu_letters(kEnglishMenuBytes, kMenuLetters);
inline constexpr auto kMenuNodes = menu_nodes(kMenuBytes);

} // namespace dolmet::spanish_set

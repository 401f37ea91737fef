// The French table set: keywords, menu tree and punctuation of the French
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

namespace dolmet::french_set {

// Key names and brace commands.
// clang-format off
inline constexpr std::array<VocabularyEntry, kKeysCount> kKeys{{
    {0, "ar"},                  // bs
    {1, "arriere"},             // backspace
    {2, "sautdroite"},          // bigright
    {3, "esc"},                 // esc
    {4, "escape"},              // escape
    {5, "haut"},                // up
    {6, "h"},                   // u
    {7, "bas"},                 // down
    {8, "b"},                   // d
    {9, "gauche"},              // left
    {10, "g"},                  // l
    {11, "droite"},             // right
    {12, "d"},                  // r
    {13, "pgup"},               // pgup
    {14, "pgdn"},               // pgdn
    {15, "home"},               // home
    {16, "end"},                // end
    {17, "sautgauche"},         // bigleft
    {18, "del"},                // del
    {19, "delete"},             // delete
    {20, "modifie"},            // edit
    {21, "va"},                 // goto
    {22, "absolu"},             // abs
    {23, "nom"},                // name
    {24, "fenetre"},            // window
    {25, "hypothese"},          // table
    {26, "base"},               // query
    {27, "trace"},              // graph
    {28, "calcul"},             // calc
    {29, "menu"},               // menu
    {30, "ins"},                // insert
    {31, "app1"},               // app1
    {32, "app2"},               // app2
    {33, "app3"},               // app3
    {34, "app4"},               // app4
    {35, "{"},                  // {
    {36, "}"},                  // }
    {37, "~"},                  // ~
    {38, "definit"},            // define
    {39, "branche"},            // branch
    {40, "retour"},             // return
    {41, "si"},                 // if
    {42, "quitte"},             // quit
    {43, "pour"},               // for
    {44, "litlibelle"},         // getlabel
    {45, "litvaleur"},          // getnumber
    {46, "appelmenu"},          // menucall
    {47, "branchemenu"},        // menubranch
    {48, "soit"},               // let
    {49, "met"},                // put
    {50, "attend"},             // wait
    {51, "bip"},                // beep
    {52, "fenetreon"},          // windowson
    {53, "fenetreoff"},         // windowsoff
    {54, "menuvis"},            // panelon
    {55, "menuinvis"},          // paneloff
    {56, "littouche"},          // get
    {57, "consulte"},           // look
    {58, "indique"},            // indicate
    {59, "contenu"},            // contents
    {60, "recalcligne"},        // recalc
    {61, "recalccol"},          // recalccol
    {62, "vide"},               // blank
    {63, "caserreur"},          // onerror
    {64, "breakon"},            // breakon
    {65, "breakoff"},           // breakoff
    {66, "litva"},              // dispatch
    {67, "sortboucle"},         // forbreak
    {68, "relance"},            // restart
    {69, "ouvre"},              // open
    {70, "ferme"},              // close
    {71, "lit"},                // read
    {72, "litligne"},           // readln
    {73, "ecrit"},              // write
    {74, "ecritligne"},         // writeln
    {75, "litposition"},        // getpos
    {76, "donneposition"},      // setpos
    {77, "taillefichier"},      // filesize
    {78, "sitouche"},           // ifkey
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
    {7, "ent"},                 // int
    {8, "ln"},                  // ln
    {9, "log"},                 // log
    {10, "mod"},                // mod
    {11, "pi"},                 // pi
    {12, "aleat"},              // rand
    {13, "arrondi"},            // round
    {14, "sin"},                // sin
    {15, "racine"},             // sqrt
    {16, "tan"},                // tan
    {17, "faux"},               // false
    {18, "si"},                 // if
    {19, "esterr"},             // iserr
    {20, "estnd"},              // isna
    {21, "estnum"},             // isnumber
    {22, "estchaine"},          // isstring
    {23, "vrai"},               // true
    {24, "@"},                  // @
    {25, "cellule"},            // cell
    {26, "pointcell"},          // cellpointer
    {27, "choix"},              // choose
    {28, "col"},                // cols
    {29, "err"},                // err
    {30, "consh"},              // hlookup
    {31, "index"},              // index
    {32, "nd"},                 // na
    {33, "lignes"},             // rows
    {34, "consv"},              // vlookup
    {35, "car"},                // char
    {36, "code"},               // code
    {37, "egal"},               // exact
    {38, "cherche"},            // find
    {39, "debut"},              // left
    {40, "long"},               // length
    {41, "minusc"},             // lower
    {42, "milieu"},             // mid
    {43, "n"},                  // n
    {44, "nompropre"},          // proper
    {45, "repete"},             // repeat
    {46, "substitue"},          // replace
    {47, "fin"},                // right
    {48, "c"},                  // s
    {49, "chaine"},             // string
    {50, "supprespace"},        // trim
    {51, "majusc"},             // upper
    {52, "valeur"},             // value
    {53, "date"},               // date
    {54, "datval"},             // datevalue
    {55, "actuel"},             // now
    {56, "temps"},              // time
    {57, "heurval"},            // timevalue
    {58, "jour"},               // day
    {59, "heure"},              // hour
    {60, "minute"},             // minute
    {61, "mois"},               // month
    {62, "seconde"},            // second
    {63, "annee"},              // year
    {64, "dureecomp"},          // cterm
    {65, "amordeg"},            // ddb
    {66, "valfut"},             // fv
    {67, "amort"},              // irr
    {68, "van"},                // npv
    {69, "rembour"},            // pmt
    {70, "valact"},             // pv
    {71, "taux"},               // rate
    {72, "amorlin"},            // sln
    {73, "amorann"},            // syd
    {74, "duree"},              // term
    {75, "moyenne"},            // avg
    {76, "compte"},             // count
    {77, "max"},                // max
    {78, "min"},                // min
    {79, "std"},                // std
    {80, "somme"},              // sum
    {81, "var"},                // var
    {82, "bmoyenne"},           // davg
    {83, "bcompte"},            // dcount
    {84, "bmax"},               // dmax
    {85, "bmin"},               // dmin
    {86, "bstd"},               // dstd
    {87, "bsomme"},             // dsum
    {88, "bvar"},               // dvar
    {89, "match"},              // match
    {90, "epure"},              // clean
    {91, "app"},                // app
}};
// clang-format on

// Logical operators written between # signs.
// clang-format off
inline constexpr std::array<VocabularyEntry, kOperatorsCount> kOperators{{
    {0, "non"},                 // not
    {1, "et"},                  // and
    {2, "ou"},                  // or
}};
// clang-format on

// Argument-type words written after ":" inside braces.
// clang-format off
inline constexpr std::array<VocabularyEntry, kArgTypesCount> kArgTypes{{
    {0, "valeur"},              // value
    {1, "chaine"},              // string
}};
// clang-format on

// Item letters of each node, in string order; the comment gives the English ones.
// clang-format off
inline constexpr std::array<std::string_view, kMenuNodeCount> kMenuLetters{{
    "fcrdtigosqx",    // 0 wrcmfpgdsqx
    "gidcrtfsp",      // 1 gidcetwsp
    "faenjpdsvt",     // 2 flenjpuivt
    "csaedlir",       // 3 rscxelid
    "if",             // 4 pf
    "txabcdefrvsonq",  // 5 txabcdefrvsonq
    "ehtbfmra",       // 6 ftsqdmrp
    "no",             // 7 ny
    "fplrvdz",        // 8 flcrpdz
    "cl",             // 9 cr
    "dscm",           // 10 srhd
    "ehva",           // 11 bhvc
    "hvsna",          // 12 hvsuc
    "fsm.l+%dtcv",    // 13 fsc,g+pdthr
    "gdc",            // 14 lrc
    "cenat",          // 15 cdlrt
    "ras",            // 16 cas
    "fv",             // 17 fv
    "figa",           // 18 wpgo
    "tn",             // 19 tn
    "casodziq",       // 20 rlpocagq
    "lhxcs",          // 21 lbxsp
    "txabcdefq",      // 22 gxabcdefq
    "lftgecniq",      // 23 lftgscbdq
    "ucea",           // 24 ucdr
    "12a",            // 25 12r
    "c12atq",         // 26 dpsrgq
    "dcrteusaq",      // 27 icofeudrq
    "im",             // 28 im
    "xyciaeq",        // 29 xyoirgq
    "lecarq",         // 30 fiorgq
    "nclami",         // 31 ncrami
    "an",             // 32 ed
    "irsmoq",         // 33 pdsuoq
    "12345h",         // 34 12345t
    "dbgh",           // 35 rdlu
    "fc",             // 36 en
    "no",             // 37 cr
    "ebmlcpaq",       // 38 hfmbspoq
    "tclf",           // 39 arbf
    "abcdef",         // 40 abcdef
    "gabcdefq",       // 41 gabcdefq
    "psxy",           // 42 fsxy
    "hvqs",           // 43 hvbc
    "yxp",            // 44 yxs
    "abcdefq",        // 45 abcdefq
    "no",             // 46 cd
    "cz",             // 47 cz
    "cm",             // 48 ce
    "isgdhbpacnq",    // 49 ialrtbpwsnq
    "iah",            // 50 ihc
    "gdhb",           // 51 lrtb
    "cl",             // 52 cr
    "rfan",           // 53 acfu
    "lsca",           // 54 lsbn
    "ambhfiq",        // 55 amlufiq
    "on",             // 56 yn
    "cghdb",          // 57 clarb
    "1234",           // 58 1234
    "pmdhq",          // 59 pcdtq
    "abcdefgh",       // 60 abcdefgh
    "ps",             // 61 ps
    "abcd",           // 62 abcd
    "abcd",           // 63 abcd
    "di",             // 64 ir
    "sia",            // 65 sin
    "fsm.l+%dtc",     // 66 fsc,g+pdth
    "igcrqlnm",       // 67 igcrqlnm
    "on",             // 68 yn
    "no",             // 69 ny
    "no",             // 70 cr
    "no",             // 71 cr
    "gdc",            // 72 lrc
    "figa",           // 73 wpgo
    "no",             // 74 ny
    "fsm.l+%dtc",     // 75 fsc,g+pdth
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
              "the French letters must fit the English tree node by node");

inline constexpr auto kMenuBytes = with_menu_letters(kEnglishMenuBytes, kMenuLetters);
inline constexpr auto kMenuNodes = menu_nodes(kMenuBytes);

} // namespace dolmet::french_set

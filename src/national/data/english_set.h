// The English table set: keywords, menu tree and punctuation of the English
// version (also used for release 1A).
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

namespace dolmet::english_set {

// Key names and brace commands.
// clang-format off
inline constexpr std::array<VocabularyEntry, kKeysCount> kKeys{{
    {0, "bs"},
    {1, "backspace"},
    {2, "bigright"},
    {3, "esc"},
    {4, "escape"},
    {5, "up"},
    {6, "u"},
    {7, "down"},
    {8, "d"},
    {9, "left"},
    {10, "l"},
    {11, "right"},
    {12, "r"},
    {13, "pgup"},
    {14, "pgdn"},
    {15, "home"},
    {16, "end"},
    {17, "bigleft"},
    {18, "del"},
    {19, "delete"},
    {20, "edit"},
    {21, "goto"},
    {22, "abs"},
    {23, "name"},
    {24, "window"},
    {25, "table"},
    {26, "query"},
    {27, "graph"},
    {28, "calc"},
    {29, "menu"},
    {30, "insert"},
    {31, "app1"},
    {32, "app2"},
    {33, "app3"},
    {34, "app4"},
    {35, "{"},
    {36, "}"},
    {37, "~"},
    {38, "define"},
    {39, "branch"},
    {40, "return"},
    {41, "if"},
    {42, "quit"},
    {43, "for"},
    {44, "getlabel"},
    {45, "getnumber"},
    {46, "menucall"},
    {47, "menubranch"},
    {48, "let"},
    {49, "put"},
    {50, "wait"},
    {51, "beep"},
    {52, "windowson"},
    {53, "windowsoff"},
    {54, "panelon"},
    {55, "paneloff"},
    {56, "get"},
    {57, "look"},
    {58, "indicate"},
    {59, "contents"},
    {60, "recalc"},
    {61, "recalccol"},
    {62, "blank"},
    {63, "onerror"},
    {64, "breakon"},
    {65, "breakoff"},
    {66, "dispatch"},
    {67, "forbreak"},
    {68, "restart"},
    {69, "open"},
    {70, "close"},
    {71, "read"},
    {72, "readln"},
    {73, "write"},
    {74, "writeln"},
    {75, "getpos"},
    {76, "setpos"},
    {77, "filesize"},
    {78, "ifkey"},
}};
// clang-format on

// @function names.
// clang-format off
inline constexpr std::array<VocabularyEntry, kFunctionsCount> kFunctions{{
    {0, "abs"},
    {1, "acos"},
    {2, "asin"},
    {3, "atan"},
    {4, "atan2"},
    {5, "cos"},
    {6, "exp"},
    {7, "int"},
    {8, "ln"},
    {9, "log"},
    {10, "mod"},
    {11, "pi"},
    {12, "rand"},
    {13, "round"},
    {14, "sin"},
    {15, "sqrt"},
    {16, "tan"},
    {17, "false"},
    {18, "if"},
    {19, "iserr"},
    {20, "isna"},
    {21, "isnumber"},
    {22, "isstring"},
    {23, "true"},
    {24, "@"},
    {25, "cell"},
    {26, "cellpointer"},
    {27, "choose"},
    {28, "cols"},
    {29, "err"},
    {30, "hlookup"},
    {31, "index"},
    {32, "na"},
    {33, "rows"},
    {34, "vlookup"},
    {35, "char"},
    {36, "code"},
    {37, "exact"},
    {38, "find"},
    {39, "left"},
    {40, "length"},
    {41, "lower"},
    {42, "mid"},
    {43, "n"},
    {44, "proper"},
    {45, "repeat"},
    {46, "replace"},
    {47, "right"},
    {48, "s"},
    {49, "string"},
    {50, "trim"},
    {51, "upper"},
    {52, "value"},
    {53, "date"},
    {54, "datevalue"},
    {55, "now"},
    {56, "time"},
    {57, "timevalue"},
    {58, "day"},
    {59, "hour"},
    {60, "minute"},
    {61, "month"},
    {62, "second"},
    {63, "year"},
    {64, "cterm"},
    {65, "ddb"},
    {66, "fv"},
    {67, "irr"},
    {68, "npv"},
    {69, "pmt"},
    {70, "pv"},
    {71, "rate"},
    {72, "sln"},
    {73, "syd"},
    {74, "term"},
    {75, "avg"},
    {76, "count"},
    {77, "max"},
    {78, "min"},
    {79, "std"},
    {80, "sum"},
    {81, "var"},
    {82, "davg"},
    {83, "dcount"},
    {84, "dmax"},
    {85, "dmin"},
    {86, "dstd"},
    {87, "dsum"},
    {88, "dvar"},
    {89, "match"},
    {90, "clean"},
    {91, "app"},
}};
// clang-format on

// Logical operators written between # signs.
// clang-format off
inline constexpr std::array<VocabularyEntry, kOperatorsCount> kOperators{{
    {0, "not"},
    {1, "and"},
    {2, "or"},
}};
// clang-format on

// Argument-type words written after ":" inside braces.
// clang-format off
inline constexpr std::array<VocabularyEntry, kArgTypesCount> kArgTypes{{
    {0, "value"},
    {1, "string"},
}};
// clang-format on

inline constexpr auto kMenuNodes = menu_nodes(kEnglishMenuBytes);

} // namespace dolmet::english_set

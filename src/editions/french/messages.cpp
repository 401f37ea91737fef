// The French edition's texts, one entry per role in the table's order. The
// accented letters are the display's code page 437 bytes (\x82 e-acute,
// \x85 a-grave, \x87 c-cedilla, \x88 e-circumflex, \x8A e-grave).
#include "editions/french/messages.h"

#include <array>

#include "console/format.h"

namespace dolmet {

namespace {

// The arrays and the literals in them last as long as the program, so the table, which is handed
// out by reference, may refer to them at any time. Arrays local to a function would be gone by
// then.
constexpr std::array<std::string_view, 1> title_lines{
    "Utilitaire DOLMET Arvel  Version 1.0",
};

// A hex escape takes in every hex digit that follows it, so a literal is broken after \x82 when
// the next letter is one of a to f: "cr\x82er" would be read as the single escape \x82e, too large
// for a char. Before other letters, as in "r\x82ponse", no break is needed. Each accented letter
// is one byte and one column, which matters for the padding: the second line has 60 columns of
// text before its spaces, though it is spelt with more characters.
constexpr std::array<std::string_view, 17> help_lines{
    "L'utilitaire de traduction de macros Arvel permet d'adapter les feuilles",
    "de calcul aux diff\x82rentes versions nationales de Arvel Celix            ",
    "                                                                        ",
    "1. En r\x82ponse \x85 la question \"Que faut-il convertir ?\", choisissez le    ",
    "   programme correspondant \x85 la version de Arvel que vous voulez        ",
    "   convertir (le TYPE SOURCE).                                          ",
    "                                                                        ",
    "2. En r\x82ponse \x85 la question \"Et en quoi ?\", choisissez le programme     ",
    "   correspondant \x85 la version de Arvel d\x82sir\x82"
    "e (le TYPE CIBLE).          ",
    "                                                                        ",
    "3. Lorsque le programme affiche les fichiers de donn\x82"
    "es source existants",
    "   choisissez le fichier \x85 convertir (FICHIER SOURCE). Modifiez la      ",
    "   voie de recherche du fichier source pour visualiser les fichiers     ",
    "   d'un autre r\x82pertoire.                                               ",
    "                                                                        ",
    "4. Indiquez le chemin et le nom du fichier \x85 cr\x82"
    "er (FICHIER CIBLE).     ",
    "   Le programme propose automatiquement des extensions standard.        ",
};

// No literal needs a break here: the letter after \x82 is an l, which is no hex digit and so ends
// the escape.
constexpr std::array<std::string_view, 3> hints_from_lines{
    "Placez le pointeur sur votre s\x82lection puis frappez [RC].",
    "Frappez [ESCAPE] pour quitter l'utilitaire de traduction.",
    "Frappez [AIDE] pour plus d'informations.",
};

// The first and last lines repeat the source menu's hints; only the ESCAPE line differs, as it
// goes back to that menu where the other quits the program.
constexpr std::array<std::string_view, 3> hints_to_lines{
    "Placez le pointeur sur votre s\x82lection puis frappez [RC].",
    "Frappez [ESCAPE] pour retourner au menu de s\x82lection source.",
    "Frappez [AIDE] pour plus d'informations.",
};

// Four literals make three lines, since the break after \x82 has no comma. A comma there would cut
// the sentence in two and give the array one element too many, which does not compile.
constexpr std::array<std::string_view, 3> hints_file_lines{
    "Placez le pointeur sur le fichier \x85 convertir puis frappez [RC].",
    "Frappez [ESCAPE] pour modifier la sp\x82"
    "cification source.",
    "Frappez [AIDE] pour plus d'informations.",
};

// Five literals make three lines: the first line is broken twice, before the c of "cessaire" and
// the c of "cification". Joined, it has 73 bytes, the longest of these hints and still below the
// dialogue's 80 columns.
constexpr std::array<std::string_view, 3> hints_target_lines{
    "Modifiez si n\x82"
    "cessaire la sp\x82"
    "cification du fichier cible et frappez [RC].",
    "Frappez [ESCAPE] pour s\x82lectionner un fichier source diff\x82rent.",
    "Frappez [AIDE] pour plus d'informations.",
};

// The space after \x85 ends that escape, so only the \x82 before "cification" needs a break. The
// first line has 72 bytes once joined.
constexpr std::array<std::string_view, 3> hints_range_lines{
    "Modifiez au besoin la sp\x82"
    "cification du champ \x85 traduire et frappez [RC].",
    "Frappez [ESCAPE] pour s\x82lectionner un fichier source diff\x82rent.",
    "Frappez [AIDE] pour plus d'informations.",
};

// Seven literals make four lines; count the commas, not the quoted pieces, against the number in
// the type.
constexpr std::array<std::string_view, 4> no_files_lines{
    "Aucun fichier conforme \x85 la sp\x82"
    "cification source.",
    "Si n\x82"
    "cessaire, introduisez une autre disquette et",
    "frappez [RC] pour une nouvelle recherche ou frappez",
    "[ESC] pour modifier la sp\x82"
    "cification du fichier source.",
};

// The order is that of the source list in this edition's tables, where 4 is Spanish and 5 is
// Italian; the English edition's names have Italian before Spanish, so a list copied from there
// would put the wrong names on both. Target position p shows the name at p + 1: 0 is "Celix,
// anglais" and 4 is "Celix, italien". Six names go with the layout's 6 source rows and 5 target
// rows.
constexpr std::array<std::string_view, 6> version_names{
    "Celix, release 1A",
    "Celix, anglais",
    "Celix, fran\x87"
    "ais",
    "Celix, allemand",
    "Celix, espagnol",
    "Celix, italien",
};

// The labels fix the columns in kFrenchLayout, each its length plus 3: "Champ de traduction : "
// has 22 characters and column 25, "Source : " has 9 and column 12. "Cible  : " has a second space
// to reach 9 as well, since both file fields share one column. The answers stand in the same
// positions as in the English table, Non first for leaving and editing, Oui first for overwriting;
// a reworded question must keep them so, as code that goes by position would otherwise take one
// answer for the other.
constexpr MessageTable messages{
    .msg_ask_from = "\033Y%#Version d'origine ?",
    .msg_ask_to = "\033Y%%#Convertir DE : %-22sEt en quoi ?",
    .msg_from_to = "\033Y%%#Convertir DE : %-22sConvertir EN : %s",
    .msg_range_label = "Champ de traduction : ",
    .msg_not_implemented = "Version en projet (Anglais par d\x82"
                           "faut)",
    .msg_press_return = "Appuyez sur [RC] pour continuer",
    .msg_press_any_key = "Frapper une touche pour continuer",
    .msg_auto_name = "(auto)",
    .msg_leave_question = {"\033W!$n3\033E\033W*/\\\"\033=\033H Voulez-vous quitter ?\033Y! ",
                           "Non", "Oui", "\033X"},
    .msg_overwrite_question =
        {"\033X\033W*/\\\"\033=\033H Le fichier cible existe d\x82j\x85, peut-il \x88tre \x82"
         "cras\x82 ?\033Y! ",
         "Oui", "Non", "\033X"},
    .msg_edit_question = {"\033W*4\\\"\033=\033E Voulez-vous \x82"
                          "diter la macro erron\x82"
                          "e ?\033Y! ",
                          "Non", "Oui", "\033X"},
    .msg_title = {"\033W!!n6\033-\033W!!n\"\033+\033H", title_lines},
    .msg_help = {"", help_lines},
    .msg_hints_from = {"", hints_from_lines},
    .msg_hints_to = {"", hints_to_lines},
    .msg_hints_file = {"", hints_file_lines},
    .msg_hints_target = {"", hints_target_lines},
    .msg_hints_range = {"", hints_range_lines},
    .msg_no_files = {"\033W,*X$\033=\033X", no_files_lines},
    .msg_version_names = version_names,
    .msg_source_label = "Source : ",
    .msg_target_label = "Cible  : ",
    .msg_more = " --Suite--\033K",
    .msg_job_header = "Traduction de %s dans %s, champ %r\n\n",
    .msg_macro_header = "Traduction de la macro %s :\n",
    .msg_no_label_cell = "Cellule introuvable pour %s : %z\n",
    .msg_warn_save = "Attention: transfert sauve sans le sous-menu de confirmation\n",
    .msg_warn_punctuation = "Attention: red\x82"
                            "finition dynamique des s\x82parateurs\n",
    .msg_warn_range_name = "Attention: d\x82"
                           "finition dynamique de noms de champs\n",
    .msg_warn_too_long = "Attention: ligne traduite trop longue\n",
    .msg_warn_slash = "Attention: erreur possible d'interpr\x82tation (/)\n",
    .msg_warn_menu_end = "Attention: macro termin\x82"
                         "e en milieu d'arborescence\n",
    .msg_warn_blank_cell = "Attention: macro incompl\x8Ate (traduction forc\x82"
                           "e)\n",
    .msg_syntax_error = "Erreur de syntaxe\n",
    .msg_uncertain_branch = "suite de branchemenu : traduction incertaine\n",
    .msg_bad_menubranch = "mauvaise utilisation de branchemenu : {esc} donnera une erreur\n",
    .msg_usage = "syntaxe : dolmet [-vaem[r range]] source[.wk1] [dest[.wk2]]\n",
    .msg_invalid_range = "champ erron\x82\n",
    .msg_cannot_open_input = "fichier source introuvable\n",
    .msg_cannot_open_output = "impossible d'ouvrir le fichier destination\n",
    .msg_bad_format = "format fichier invalide\n",
    .msg_disk_full = "erreur d'\x82"
                     "criture : plus de place sur disque\n",
    .msg_memory_full = "plus de memoire : essayez de r\x82"
                       "duire le champ de traduction\n",
    .msg_too_many_labels = "trop d'\x82tiquettes : r\x82"
                           "duire le champ de traduction\n",
    .msg_too_many_ranges = "Erreur fatale : trop de champs\n",
    .msg_impossible = "traduction impossible : recharger et sauver la feuille sous Celix\n",

    .msg_same_file = "le fichier destination est le fichier source\n",
    .msg_too_many_names =
        "trop de noms de fichiers : un appel traduit une source en une destination ;\n"
        "pour plusieurs fichiers, une boucle :  for f in *.wk1; do dolmet-fr \"$f\"; done\n",
    // Said on standard error, which is not shown in the display's code page:
    // no accented letter.
    .msg_report_unwritable = "dolmet-fr : impossible de transmettre le rapport : ",
    .msg_owner_not_kept = "le fichier destination remplac\x82 n'a pu garder ni son propri\x82taire "
                          "ni son groupe\n",
    .msg_no_terminal = "le mode interactif demande un terminal : donnez un nom de fichier source "
                       "pour traduire en ligne de commande\n",
    .msg_terminal_too_small =
        "le mode interactif demande un terminal d'au moins 80 colonnes et 25 lignes\n",
    .msg_no_virtual_terminal =
        "le mode interactif demande une console qui suit les s\x82quences du "
        "terminal virtuel (Windows 10 ou plus r\x82"
        "cent) : donnez un nom de "
        "fichier source pour traduire en ligne de commande\n",
    .msg_terminal_without_cursor = "le mode interactif demande un terminal qui sait placer le "
                                   "curseur (TERM absent, vide ou dumb)\n",
    .msg_window_too_small = "Le dialogue demande une fen\x88tre de 80 colonnes et 25 lignes.",
    .msg_no_dialogue = "le mode interactif demande le programme construit pour un terminal : "
                       "donnez un nom de fichier source pour traduire en ligne de commande\n",
    .msg_interactive_unavailable = "le mode interactif n'est pas encore disponible : donnez un nom "
                                   "de fichier source pour traduire en ligne de commande\n",
};

// The formats take exactly the arguments their callers pass.
static_assert(format_takes(messages.msg_ask_to, "t"));
// The source name comes first and the target second, as in the English text; the check sees two
// texts and would pass them swapped. "Celix, anglais" has 14 characters, so the width of 22 adds 8
// spaces before "Convertir EN".
static_assert(format_takes(messages.msg_from_to, "tt"));
// The arguments are those of the English header, two texts and the four integers of %r, so one
// call can serve either edition. A translation may change the words around the conversions, not
// their order.
static_assert(format_takes(messages.msg_job_header, "ttiiii"));
// The macro's name is the one argument; a conversion lost or added in translation stops the build
// here.
static_assert(format_takes(messages.msg_macro_header, "t"));
// One text for %s, then two integers that %z takes together.
static_assert(format_takes(messages.msg_no_label_cell, "tii"));

} // namespace

// The French edition's table, whole.
const MessageTable &french_messages() { return messages; }

} // namespace dolmet

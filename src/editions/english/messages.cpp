// The English edition's texts, one entry per role in the table's order.
#include "editions/english/messages.h"

#include <array>

#include "console/format.h"

namespace dolmet {

namespace {

// The count in the type has to match the list: one line too many does not compile, but one too few
// leaves an empty string_view at the end and the compiler says nothing. The same holds for the
// arrays that follow.
constexpr std::array<std::string_view, 1> title_lines{
    "Arvel Macro Translation Utility  Version 1.10",
};

// Each line is padded with spaces to 72 characters, the paragraph breaks included. Count the text
// and not its spelling when a line changes: an escaped quote takes two characters here but one on
// the screen, so the lines with quoted prompts look two longer than the rest.
constexpr std::array<std::string_view, 17> help_lines{
    "Using the Arvel Macro Translation Utility, you can adapt worksheets for ",
    "the various national versions of Arvel Celix.                           ",
    "                                                                        ",
    "1. At the prompt, \"What do you want to translate FROM?\", highlight the  ",
    "   selection corresponding to the national version of Celix you wish to ",
    "   translate from (the SOURCE TYPE), and press [RETURN].                ",
    "                                                                        ",
    "2. At the prompt, \"What do you want to translate TO?\", highlight the    ",
    "   selection corresponding to the national version of Celix you wish to ",
    "   translate to (the TARGET TYPE), and press [RETURN].                  ",
    "                                                                        ",
    "3. The program displays a list of current source data files. Select the ",
    "   file to be converted (SOURCE FILE). To display files in another      ",
    "   directory, press [ESCAPE] and change the directory path.             ",
    "                                                                        ",
    "4. Give the path and name of the file to be created (TARGET FILE). The  ",
    "   program automatically produces a default target file specification.  ",
};

// The comma ends a line. Without it two neighbouring literals join into one, the array still
// compiles, and its last element is left empty.
constexpr std::array<std::string_view, 3> hints_from_lines{
    "Move the pointer to your selection and press [RETURN].",
    "Press [ESCAPE] to leave the Macro Translation Utility.",
    "Press [HELP] for more information.",
};

// Only the middle line differs from the source menu's hints: there ESCAPE leaves the program, here
// it goes back one menu. That line describes what the dialogue does with the key, so the two have
// to change together.
constexpr std::array<std::string_view, 3> hints_to_lines{
    "Move the pointer to your selection and press [RETURN].",
    "Press [ESCAPE] to return to the source type menu.",
    "Press [HELP] for more information.",
};

// ESCAPE leads to the source specification here, to be edited, and not back to a menu.
constexpr std::array<std::string_view, 3> hints_file_lines{
    "Move the pointer to the file to be translated and press [RETURN].",
    "Press [ESCAPE] to modify the source file specification.",
    "Press [HELP] for more information.",
};

// The first line is the longest of the hints, 70 characters, and so within the 80 columns the
// dialogue asks for.
constexpr std::array<std::string_view, 3> hints_target_lines{
    "Change the target file specification if necessary, and press [RETURN].",
    "Press [ESCAPE] to select a different source file.",
    "Press [HELP] for more information.",
};

// The ESCAPE line is the target field's, word for word, since both fields send the user back to
// the choice of a source file; a change to one belongs in the other too.
constexpr std::array<std::string_view, 3> hints_range_lines{
    "If necessary, modify the range to be translated and press [RETURN].",
    "Press [ESCAPE] to select a different source file.",
    "Press [HELP] for more information.",
};

// The second sentence is broken by hand over the last three lines, so a new wording has to be
// broken again, and a fifth line needs a larger count in the type.
constexpr std::array<std::string_view, 4> no_files_lines{
    "There are no files matching the source specification.",
    "If necessary, insert another diskette and press",
    "[RETURN], otherwise press [ESCAPE] to edit the",
    "source specification.",
};

// The order carries meaning. The target menu begins at the second name, so its position 0 shows
// "Celix, English" and position 5 shows "Celix, Swedish", the last one. Seven names go with 7
// source rows and 6 target rows in DialogueLayout; a name added here needs both counts raised.
constexpr std::array<std::string_view, 7> version_names{
    "Celix, release 1A", "Celix, English", "Celix, French",  "Celix, German",
    "Celix, Italian",    "Celix, Spanish", "Celix, Swedish",
};

// The initializers must follow the order of MessageTable's members, or this does not compile. A
// field's column in DialogueLayout is its label's length plus 3: "Translate range : " has 18
// characters and column 21, "Source: " and "Target: " have 8 and column 11, so a longer label
// needs a new column. The answers do not come in one fixed order: No is first for leaving and
// editing, Yes for overwriting. msg_report_unwritable has no newline, because finish_report puts
// the system's reason and the newline after it.
constexpr MessageTable messages{
    .msg_ask_from = "\033Y%#What do you want to translate FROM ?",
    .msg_ask_to = "\033Y%%#Translate FROM : %-22sWhat do you want to translate TO ?",
    .msg_from_to = "\033Y%%#Translate FROM : %-22sTranslate TO : %s",
    .msg_range_label = "Translate range : ",
    .msg_not_implemented = "Not yet implemented (defaulting to English)",
    .msg_press_return = "Press [RETURN] to continue",
    .msg_press_any_key = "Press any key to continue",
    .msg_auto_name = "(auto)",
    .msg_leave_question = {"\033X\033W*/\\\"\033=\033H Do you want to leave Dolmet ?\033Y! ", "No",
                           "Yes", "\033X"},
    .msg_overwrite_question =
        {"\033X\033W*/\\\"\033=\033H Target file already exists, do you wish to erase it?\033Y! ",
         "Yes", "No", "\033X"},
    .msg_edit_question =
        {"\033W*4\\\"\033=\033E Do you wish to edit the line causing the error?\033Y! ", "No",
         "Yes", "\033X"},
    .msg_title = {"\033W!!n6\033-\033W!!n\"\033+\033H", title_lines},
    .msg_help = {"", help_lines},
    .msg_hints_from = {"", hints_from_lines},
    .msg_hints_to = {"", hints_to_lines},
    .msg_hints_file = {"", hints_file_lines},
    .msg_hints_target = {"", hints_target_lines},
    .msg_hints_range = {"", hints_range_lines},
    .msg_no_files = {"\033W,*X$\033=\033X", no_files_lines},
    .msg_version_names = version_names,
    .msg_source_label = "Source: ",
    .msg_target_label = "Target: ",
    .msg_more = "  --More--\033K",
    .msg_job_header = "Translating %s into %s, range %r\n\n",
    .msg_macro_header = "Translating macro %s:\n",
    .msg_no_label_cell = "Can't find label cell for %s: %z\n",
    .msg_warn_save = "Warning: file save without cancel/replace submenu\n",
    .msg_warn_punctuation = "Warning: dynamic punctuation redefinition\n",
    .msg_warn_range_name = "Warning: dynamic range name definition\n",
    .msg_warn_too_long = "Warning: translated label too long\n",
    .msg_warn_slash = "Warning: possible interpretation error (/)\n",
    .msg_warn_menu_end = "Warning: macro ends within menu tree\n",
    .msg_warn_blank_cell = "Warning: incomplete macro (blank cell skipped)\n",
    .msg_syntax_error = "Syntax error\n",
    .msg_uncertain_branch = "continuation of macro after a menubranch: uncertain translation\n",
    .msg_bad_menubranch = "bad menubranch syntax: {esc} will probably cause errors\n",
    .msg_usage = "syntax: dolmet [-vstme01234[-r range]] source[.wk1] [dest[.wk2]]\n",
    .msg_invalid_range = "invalid range\n",
    .msg_cannot_open_input = "can't open input file\n",
    .msg_cannot_open_output = "can't open output file\n",
    .msg_bad_format = "bad file format\n",
    .msg_disk_full = "write error : no room on disk\n",
    .msg_memory_full = "memory full: make the translation range smaller\n",
    .msg_too_many_labels = "too many labels: make the translation range smaller\n",
    .msg_too_many_ranges = "Fatal error: too many ranges\n",
    .msg_impossible = "translation impossible: retrieve and save the worksheet under Celix\n",
    .msg_same_file = "target file is the source file\n",
    .msg_too_many_names = "too many file names: one call translates one source into one target;\n"
                          "for several files use a loop:  for f in *.wk1; do dolmet \"$f\"; done\n",
    .msg_report_unwritable = "dolmet: cannot write the report: ",
    .msg_owner_not_kept = "the replaced target could not keep its owner and group\n",
    .msg_no_terminal = "interactive mode needs a terminal: give a source file name to translate "
                       "from the command line\n",
    .msg_terminal_too_small =
        "interactive mode needs a terminal of at least 80 columns and 25 rows\n",
    .msg_no_virtual_terminal = "interactive mode needs a console with virtual-terminal processing "
                               "(Windows 10 or later): give a source file name to translate from "
                               "the command line\n",
    .msg_terminal_without_cursor =
        "interactive mode needs a terminal that can place the cursor (TERM is unset, empty or "
        "dumb)\n",
    .msg_window_too_small = "The dialogue needs a window of 80 columns and 25 rows.",
    .msg_no_dialogue = "interactive mode needs the program built for a terminal: give a source "
                       "file name to translate from the command line\n",
    .msg_interactive_unavailable = "interactive mode is not available yet: give a source file name "
                                   "to translate from the command line\n",
};

// The formats take exactly the arguments their callers pass.
static_assert(format_takes(messages.msg_ask_to, "t"));
// The doubled percent sign takes no argument, which leaves two texts. As both are of one kind, the
// check cannot notice them swapped: the source name must stay first. The first is padded to 22
// columns, so "Celix, release 1A", with 17 characters, gets 5 spaces before the second half.
static_assert(format_takes(messages.msg_from_to, "tt"));
// Three conversions use up six arguments: each %s takes one text and %r takes the four integers.
static_assert(format_takes(messages.msg_job_header, "ttiiii"));
// A second %s in the text, or none, stops the build here and not at run time.
static_assert(format_takes(messages.msg_macro_header, "t"));
// The two integers both belong to %z, which follows the one text.
static_assert(format_takes(messages.msg_no_label_cell, "tii"));

} // namespace

// The English edition's table, whole.
const MessageTable &english_messages() { return messages; }

} // namespace dolmet

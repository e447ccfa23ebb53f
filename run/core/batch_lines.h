#pragma once
// Pieces shared by the wrapper builders: lines the environment adds (code page 850, CR LF) and tests on the
// editor's lines (CP1252 bytes, never converted).

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::run {

// Width of the run prompts' frames, between the corners.
inline constexpr std::size_t kPromptFrameWidth = 52;

// Appends a line the environment adds: `utf8` as code page 850 bytes, then CR LF.
void AppendAddedLine(std::string& out, std::string_view utf8);
// Appends editor bytes as they are, then CR LF.
void AppendEditorLine(std::string& out, std::string_view cp1252);

// Blank, a comment ("rem" and any word that begins with those letters, in any case) or a "::" line.
bool IsBlankOrComment(std::string_view line);
// A jump target (":name"), not a "::" comment.
bool IsLabel(std::string_view line);

// The line as an echo command prints it: outside double quotes, the characters the interpreter would act on
// (& | < > ( ) ^) get a caret, so echoing a line never redirects, pipes, chains a command or closes a block.
// Variables are still expanded, which is what shows the line's value. A line that would still end with an odd
// number of carets (inside quotes, or behind a quote a variable's name held) gets one more, so that the echo never
// goes on into the wrapper's next line.
std::string EscapedForEcho(std::string_view line);

// Appends "echo * Valeur de la ligne : " (after `prefix`) and the editor's line escaped for echo: the added part in
// code page 850, the line's own bytes untouched.
void AppendLineValueEcho(std::string& out, std::string_view prefix, std::string_view editorLine);

// Appends the three added lines of a framed prompt: "echo ╔═…╗", "echo ║<text>…║", "echo ╚═…╝". The text is
// padded with blanks to the frame's width (a longer text is not cut). `prefix` goes before each "echo".
void AppendFramedPrompt(std::string& out, std::string_view prefix, std::string_view textUtf8);

}  // namespace quillon::run

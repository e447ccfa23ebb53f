#pragma once
// The script checker's rules, each over the lines and their scan (ScanScript), each giving its findings in the
// order of the lines. Every rule is precise rather than eager: a finding that is often wrong would teach the user
// to ignore the list.

#include <vector>

#include "analysis/core/batch_statements.h"
#include "analysis/core/check_finding.h"

namespace quillon::analysis {

// Per line, whether delayed expansion is on once the line has run ("cmd /v:on" anywhere turns it on everywhere).
std::vector<bool> DelayedExpansionStates(CheckLines lines);

// A variable set in a parenthesised block and read there with %name%: the read sees the value from before the
// block. Not reported when delayed expansion is on.
std::vector<CheckFinding> CheckBlockVariables(CheckLines lines, const ScriptScan& scan);
// !name! read while delayed expansion is off, for a name the script sets.
std::vector<CheckFinding> CheckBangWithoutDelay(CheckLines lines, const ScriptScan& scan);
// A "!" echoed while delayed expansion is on, outside a !name! pair and not escaped: it vanishes.
std::vector<CheckFinding> CheckVanishingBang(CheckLines lines, const ScriptScan& scan);

// A "(" that no ")" closes (reported on its line), a ")" where a command starts with no block open.
std::vector<CheckFinding> CheckParentheses(CheckLines lines, const ScriptScan& scan);

// "set name = value": blanks before "=" become part of the name.
std::vector<CheckFinding> CheckSetBlanks(CheckLines lines, const ScriptScan& scan);
// An "if" comparison whose operand is bare and may be empty: a parameter, or a variable the script reads with
// "set /p" or clears.
std::vector<CheckFinding> CheckIfEmptyOperand(CheckLines lines, const ScriptScan& scan);
// "exit" without "/b" inside a subroutine that "call :label" reaches: it closes the caller's console.
std::vector<CheckFinding> CheckExitWithoutB(CheckLines lines, const ScriptScan& scan);

// Echoed ANSI characters that the OEM console (code page 850) shows as others. A document that already looks
// OEM or UTF-8 is left alone.
std::vector<CheckFinding> CheckCodePage(CheckLines lines, const ScriptScan& scan);
// What the console shows for `ansi` text: each byte read in code page 850, written back in CP1252 ('?' when it
// has no such character).
std::string ConsoleRendering(std::string_view ansi);
// The ANSI to OEM conversion that the code-page finding offers for its line.
std::string ConvertLineToOem(std::string_view ansi);

// Every rule over the lines, the findings ordered by line (and by rule on one line).
std::vector<CheckFinding> CheckScript(CheckLines lines);

}  // namespace quillon::analysis

#pragma once
// Texts the message dialog derives from its caller's record: the description's line breaks, the application
// title of the custom kind, and the link that stands for the support page. All texts are CP1252.

#include <string>
#include <string_view>

namespace quillon::sharedlib {

// Every line feed becomes "<br>" so that plain multi-line text breaks where its writer broke it; carriage returns
// stay where they are.
std::string LineFeedsToBreaks(std::string_view description);

// The title a program gets by default: its file name without folder and extension, every letter after the first
// in lower case ("C:\\Prog\\QUILLON.EXE" gives "Quillon").
std::string ApplicationTitleFromPath(std::string_view programPath);

// True for "support technique" written in any letter case.
bool IsSupportLink(std::string_view linkText);

}  // namespace quillon::sharedlib

/*
 * Checks what the compile step is built from: the time to wait, the two command lines, and the
 * bytes of the batch script that shows a failure. Each test compares a function's result with a
 * literal, so a change of one second or one byte shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "compile/core/compile_files.h"

namespace quillon::compile {
namespace {

// The wait is the line count divided by ten, rounded up, and at least 5: 51 lines give 6 and 491
// give 50. From 501 lines on it drops to a flat 30.
TEST(CompileWait, ATenthOfASecondPerLineBetweenFiftyLinesAndTheLongFileFallback) {
    const struct {
        std::size_t lines;
        int seconds;
    } cases[] = {
        {0, 5},  {1, 5},    {30, 5},   {50, 5},   {51, 6},   {59, 6},   {60, 6},
        {61, 7}, {299, 30}, {300, 30}, {491, 50}, {500, 50}, {501, 30}, {100000, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompileWaitSeconds(c.lines), c.seconds) << c.lines << " lines";
}

TEST(CompileCommandLines, PathsAreQuotedAndParametersFollowOnlyWhenGiven) {
    EXPECT_EQ(CompilerCommandLine(u"C:\\Program Files\\Quillon\\bat2exec.com"),
              u"\"C:\\Program Files\\Quillon\\bat2exec.com\" file.bat");
    // Empty parameters must leave no trailing blank. Parameters that are given follow after one
    // blank, with their own quotes untouched.
    EXPECT_EQ(ResultCommandLine(u"D:\\Mes programmes\\essai.com", u""), u"\"D:\\Mes programmes\\essai.com\"");
    EXPECT_EQ(ResultCommandLine(u"D:\\essai.com", u"/a \"deux mots\""), u"\"D:\\essai.com\" /a \"deux mots\"");
}

// Written out byte by byte rather than converted, so that a fault of the conversion shows.
TEST(FailureConsole, TwelveLinesInCodePage850EachEndedByCrLf) {
    const std::string frameTop = "echo \xC9" + std::string(73, '\xCD') + "\xBB\r\n";
    const std::string frameBottom = "echo \xC8" + std::string(73, '\xCD') + "\xBC\r\n";
    const std::string expected =
        "@echo off\r\n"
        "cls\r\n"
        "if \"%os%\"==\"Windows_NT\" title Fen\x88tre de compilation\r\n" +
        frameTop + "echo \xBA Impossible de compiler Batch car Bat2Exec a renvoy\x82 l'erreur suivante : \xBA\r\n" +
        frameBottom +
        "bat2exec.com file.bat\r\n"
        "echo.\r\n"
        "echo " +
        std::string(75, '\xC4') +
        "\r\n"
        "echo Tentez de modifier votre fichier dans Quillon, puis recommencez.\r\n"
        "pause>nul\r\n"
        "cls\r\n";
    EXPECT_EQ(FailureConsoleBytes(), expected);
    // The frame's middle line is as wide as its borders.
    const std::string bytes = FailureConsoleBytes();
    const std::size_t middle = bytes.find("echo \xBA");
    ASSERT_NE(middle, std::string::npos);
    // Without its CR LF a frame row is 80 bytes: 5 for the echo and its blank, 2 for the corners,
    // 73 for the fill. Code page 850 uses one byte per column, so equal sizes mean aligned
    // borders.
    EXPECT_EQ(bytes.find("\r\n", middle) - middle, frameTop.size() - 2);
}

}  // namespace
}  // namespace quillon::compile

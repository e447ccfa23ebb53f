/*
 * Compares the editor's conversion tables, one byte at a time, with what the system's own
 * functions return. The first test checks the active code pages, because the comparisons mean
 * nothing under others.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "core/encoding/codepages.h"

// Our tables against the conversion of the system itself, under a French locale (ANSI 1252, OEM 850).
namespace {

TEST(OemConversion, RunsUnderTheFrenchCodePages) {
    ASSERT_EQ(::GetACP(), 1252u) << "run under LC_ALL=fr_FR.UTF-8";
    ASSERT_EQ(::GetOEMCP(), 850u) << "run under LC_ALL=fr_FR.UTF-8";
}

TEST(OemConversion, AllBytesMatchCharToOemA) {
    // Byte 0 is left out because it ends the string and would convert nothing.
    for (int b = 1; b < 256; ++b) {
        char in[2] = {static_cast<char>(b), 0};
        char out[2] = {};
        ::CharToOemA(in, out);
        // Both sides are compared unsigned, so bytes from 0x80 up do not turn negative.
        EXPECT_EQ(quillon::encoding::Cp1252ToCp850(static_cast<unsigned char>(b)), static_cast<unsigned char>(out[0]))
            << "ANSI byte 0x" << std::hex << b;
    }
}

TEST(OemConversion, AllBytesMatchOemToCharA) {
    for (int b = 1; b < 256; ++b) {
        char in[2] = {static_cast<char>(b), 0};
        char out[2] = {};
        ::OemToCharA(in, out);
        EXPECT_EQ(quillon::encoding::Cp850ToCp1252(static_cast<unsigned char>(b)), static_cast<unsigned char>(out[0]))
            << "OEM byte 0x" << std::hex << b;
    }
}

}  // namespace

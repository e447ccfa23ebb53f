// A foreign program's view of KyrQl60.dll: every export found by its plain name, records of the fixed layout,
// the library's own resources.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "kyr_test_support.h"

namespace quillon::sharedlib::testing {
namespace {

// Foreign programs look functions up by text, so a change in the export names breaks them at run
// time without any error when the library is built.
TEST(KyrForeignCaller, EveryExportIsFoundByItsUndecoratedName) {
    const KyrExports& library = Library();
    ASSERT_NE(library.module, nullptr) << "LoadLibrary failed: " << ::GetLastError();
    for (const char* name : {"KyrInitKyrMsgInfoIn", "KyrMessageDlg", "ShowWaitMessage", "CloseWaitMessage",
                             "ShowProgressWaitMessage", "SetProgressWaitMessageProgress", "CloseProgressWaitMessage",
                             "GetFileInfos", "DispatchVersionInfos", "DownLoadNewVersion"}) {
        EXPECT_NE(::GetProcAddress(library.module, name), nullptr) << name;
    }
    // The 32-bit stdcall decoration ends in the bytes of arguments: 4 for the result pointer, 4
    // for the owner and 44 for the record make 52. Neither decorated form may be exported.
    EXPECT_EQ(::GetProcAddress(library.module, "_KyrMessageDlg@52"), nullptr);
    EXPECT_EQ(::GetProcAddress(library.module, "KyrMessageDlg@52"), nullptr);
}

// The fixed 32-bit layout is what foreign callers rely on; the 64-bit test build has none to check.
#ifndef _WIN64
TEST(KyrForeignCaller, InitFillsEveryByteOfAnUninitialisedRecord) {
    unsigned char bytes[44];
    // Fills the record with a recognisable pattern: a field the function forgot would read
    // 0xABABABAB, where zeroed memory would hide the omission.
    std::memset(bytes, 0xAB, sizeof(bytes));
    Library().KyrInitKyrMsgInfoIn(reinterpret_cast<KyrMsgInfoIn*>(bytes));
    EXPECT_EQ(bytes[0], 2);
    // These are byte offsets of four-byte fields, read with memcpy because a plain byte array
    // promises no alignment for wider types.
    for (const int offset : {4, 8, 12, 16, 32, 36, 40}) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + offset, 4);
        EXPECT_EQ(value, 0u) << "offset " << offset;
    }
    const char* continueText = nullptr;
    // Pointers take four bytes in this 32-bit build, so the field at offset 20 can be copied
    // straight into one.
    std::memcpy(&continueText, bytes + 20, 4);
    EXPECT_STREQ(continueText, "&Continuer");
}

// The record crosses by value: a caller that pushes its 44 bytes by hand, after the owner handle, must get the
// same dialog as one that uses the header's types.
using RawMessageDlg = void(__stdcall*)(KyrMsgInfoOut*,
                                       HWND,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t,
                                       std::uint32_t);

TEST(KyrForeignCaller, RecordPassedAsElevenWordsOnTheStack) {
    // Looked up again by name and cast to the hand-written signature, so the header's record type
    // plays no part in the call.
    const auto raw =
        reinterpret_cast<RawMessageDlg>(reinterpret_cast<void*>(::GetProcAddress(Library().module, "KyrMessageDlg")));
    ASSERT_NE(raw, nullptr);
    static const char kTitle[] = "Titre brut";
    static const char kContinue[] = "Oui";
    std::wstring seenTitle;
    // The driver acts while the raw call is blocked in its dialog. The click is posted, not sent,
    // so the step is over before the dialog starts to close.
    ModalDriver driver({[&](HWND dialog) {
        seenTitle = TextOf(::GetDlgItem(dialog, 106));
        ::PostMessageW(::GetDlgItem(dialog, 103), BM_CLICK, 0, 0);
    }});
    // Neither start value is an expected result, so 1 and 0 below can only come from the library
    // writing the record.
    KyrMsgInfoOut out{-5, 9};
    // After the result pointer and the owner come eleven words, 44 bytes. The title is the second
    // word, offset 4, and the button text the sixth, offset 20, the same place the record test
    // reads "&Continuer" from.
    raw(&out, nullptr, 2, reinterpret_cast<std::uint32_t>(kTitle), 0, 0, 0, reinterpret_cast<std::uint32_t>(kContinue),
        0, 0, 0, 0, 0);
    EXPECT_EQ(seenTitle, L"Titre brut");
    EXPECT_EQ(out.ModalResult, 1);
    EXPECT_EQ(out.NeverPromptChecked, 0);
}
#endif

TEST(KyrForeignCaller, CloseProgressAnswersZeroOrOneInTheWholeRegister) {
    // A handle that was never given out must be answered with 0. Comparing the full value, not
    // just testing it for truth, catches stray upper bits that a foreign caller would read as
    // true.
    EXPECT_EQ(Library().CloseProgressWaitMessage(reinterpret_cast<HWND>(0x1234)), 0);
    const HWND window = Library().ShowProgressWaitMessage(nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    Library().SetProgressWaitMessageProgress(0, 1, 2);
    EXPECT_EQ(Library().CloseProgressWaitMessage(window), 1);
    // A null argument has to be accepted here, and the wait message must open and close without a
    // progress window around it.
    Library().ShowWaitMessage(nullptr);
    Library().CloseWaitMessage();
    // Lets messages still queued for the closed windows be handled here and not in the next test.
    PumpMessages();
}

TEST(KyrForeignCaller, MacStripsAreBitmapsOfTheLibrary) {
    struct Case {
        const wchar_t* name;
        COLORREF top, bottom;
    } const cases[] = {
        {L"MACEMPTY", RGB(0xB0, 0xB0, 0xB0), RGB(0xB0, 0xB0, 0xB0)},
        {L"MACFULL", RGB(0x18, 0x4D, 0xBD), RGB(0x63, 0x71, 0x84)},
    };
    for (const Case& c : cases) {
        // Zero sizes without the default-size flag keep the resource's own dimensions, and a DIB
        // section keeps its own colours, so the pixels below do not depend on the screen's depth.
        const auto bitmap =
            static_cast<HBITMAP>(::LoadImageW(Library().module, c.name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr) << c.name;
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 1);
        EXPECT_EQ(info.bmHeight, 9);
        const HDC dc = ::CreateCompatibleDC(nullptr);
        // The former bitmap is kept so it can be selected back: a bitmap cannot be deleted while a
        // device context holds it.
        const HGDIOBJ previous = ::SelectObject(dc, bitmap);
        EXPECT_EQ(::GetPixel(dc, 0, 0), c.top) << c.name;
        // Row 8 is the last of the nine, so top and bottom are the two ends of the strip; they are
        // equal for the empty strip and differ for the full one.
        EXPECT_EQ(::GetPixel(dc, 0, 8), c.bottom) << c.name;
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
}

}  // namespace
}  // namespace quillon::sharedlib::testing

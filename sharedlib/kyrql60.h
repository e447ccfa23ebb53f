#pragma once
// The interface of KyrQl60.dll: exports by undecorated name, __stdcall. Texts are zero-terminated Windows ANSI
// (CP1252) texts owned by the caller and copied by the library; null is allowed everywhere.

#include <windows.h>

#include <cstddef>
#include <cstdint>

extern "C" {

// Called by the details button with the text "c".
typedef void(__stdcall* KyrDetailsProc)(const char* text);

enum KyrMsgKind : std::uint8_t {
    kKyrWarning = 0,
    kKyrError = 1,
    kKyrInformation = 2,
    kKyrConfirmation = 3,
    // 4 to 255: the caller's icon and caption.
    kKyrFirstCustom = 4,
};

#pragma pack(push, 4)
struct KyrMsgInfoIn {
    std::uint8_t Kind;
    const char* TitleText;
    const char* DescriptionText;  // rich-text label markup; line feeds become line breaks
    const char* ActionText;
    const char* NeverPromptText;     // null hides the check box
    const char* ContinueText;        // null hides the button
    const char* CancelText;          // null hides the button
    const char* DetailsText;         // null hides the button
    KyrDetailsProc DetailsCallback;  // null disables the details button
    HICON IconHandle;                // custom kinds only
    const char* CaptionText;         // custom kinds only; null gives the application title
};

struct KyrMsgInfoOut {
    std::int32_t ModalResult;  // 1 continue, 2 cancel, Escape or close box, 0 never shown
    std::uint8_t NeverPromptChecked;
};

// The texts of a version resource GetFileInfos reads; each name is the key looked up.
enum TInfo : std::uint8_t {
    kCompanyName = 0,
    kFileDescription = 1,
    kFileVersion = 2,
    kInternalName = 3,
    kLegalCopyright = 4,
    kOriginalFilename = 5,
    kProductName = 6,
    kProductVersion = 7,
};

struct VersionNumbers {
    std::int32_t Major;
    std::int32_t Minor;
    std::int32_t Revision;
    std::int32_t Build;
};
#pragma pack(pop)
static_assert(sizeof(VersionNumbers) == 16);

// The binary layout crosses the library boundary by value: it may never change. The 64-bit build exists only to
// run the tests on machines without 32-bit Wine; its layout is its own.
#ifndef _WIN64
static_assert(sizeof(void*) == 4, "KyrQl60 is a 32-bit library");
static_assert(sizeof(KyrMsgInfoIn) == 44);
static_assert(offsetof(KyrMsgInfoIn, Kind) == 0);
static_assert(offsetof(KyrMsgInfoIn, TitleText) == 4);
static_assert(offsetof(KyrMsgInfoIn, DescriptionText) == 8);
static_assert(offsetof(KyrMsgInfoIn, ActionText) == 12);
static_assert(offsetof(KyrMsgInfoIn, NeverPromptText) == 16);
static_assert(offsetof(KyrMsgInfoIn, ContinueText) == 20);
static_assert(offsetof(KyrMsgInfoIn, CancelText) == 24);
static_assert(offsetof(KyrMsgInfoIn, DetailsText) == 28);
static_assert(offsetof(KyrMsgInfoIn, DetailsCallback) == 32);
static_assert(offsetof(KyrMsgInfoIn, IconHandle) == 36);
static_assert(offsetof(KyrMsgInfoIn, CaptionText) == 40);
static_assert(sizeof(KyrMsgInfoOut) == 8);
static_assert(offsetof(KyrMsgInfoOut, ModalResult) == 0);
static_assert(offsetof(KyrMsgInfoOut, NeverPromptChecked) == 4);
#endif

// Fills every field with the defaults; reads nothing, so uninitialised memory is fine.
void __stdcall KyrInitKyrMsgInfoIn(KyrMsgInfoIn* info);
// Shows the message dialog modally, owned by `ownerWindow`, and fills `result` when it closes.
void __stdcall KyrMessageDlg(KyrMsgInfoOut* result, HWND ownerWindow, KyrMsgInfoIn info);

void __stdcall ShowWaitMessage(const char* waitText);
void __stdcall CloseWaitMessage();
// Returns the progress window's handle, which CloseProgressWaitMessage takes back.
HWND __stdcall ShowProgressWaitMessage(const char* windowCaption, const char* descriptionText, HICON iconHandle);
void __stdcall SetProgressWaitMessageProgress(std::int32_t progressStart,
                                              std::int32_t progressEnd,
                                              std::int32_t maxValue);
// TRUE (1) when the window was the current progress window and is now closed. The value is 0 or 1 in the whole
// register, so callers that read a one-byte boolean get the same answer.
BOOL __stdcall CloseProgressWaitMessage(HWND handle);

// The text under `info` in the version resource of `fileName`, or null when there is none or it is empty. The
// text belongs to the library and stays valid until the next call.
const char* __stdcall GetFileInfos(TInfo info, const char* fileName);
// Fills `numbers` from a text of four dotted numbers such as "1.2.0.27"; characters other than digits and dots
// are ignored, and the parts that cannot be read (missing, empty or beyond 32 bits) are 0.
void __stdcall DispatchVersionInfos(const char* versionText, VersionNumbers* numbers);

// Runs the update wizard for the calling program against the version file at `updateInfoAddress` (a web address
// or the path of an existing file); `infoLinkText` is shown on its pages. The new version's download address when
// the user accepted it, else null; the text belongs to the library and stays valid until the next call.
const char* __stdcall DownLoadNewVersion(HWND ownerWindow, const char* updateInfoAddress, const char* infoLinkText);

}  // extern "C"

/*
 * Exercises the file helpers on real files: attribute words, existence, short paths, the temporary
 * and program folders, whole-file reads and writes, and the replacement of a file's content. Tests
 * that need files build them in a ScratchFolder, act through a helper, then read bytes and
 * attributes back. Failures go through ErrorCodeOf, which turns a thrown SystemError into its
 * code. The replacement tests, except the one on creation time, also list the folder afterwards,
 * so a temporary file left behind fails them.
 */
#include "platform/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "platform/unique_handle.h"
#include "test_support.h"

namespace {

using namespace quillon::platform;
using quillon::platform::testing::AsReported;
using quillon::platform::testing::RunningOnWine;
using quillon::platform::testing::ScratchFolder;

// When nothing is thrown, this records a failure and returns ERROR_SUCCESS, so a caller that
// compares with a real error code fails as well while the rest of the test still runs. Exceptions
// of other types pass through.
DWORD ErrorCodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const SystemError& error) {
        return error.Code();
    }
    ADD_FAILURE() << "no SystemError was thrown";
    return ERROR_SUCCESS;
}

// A directory iterator gives entries in no promised order, so the names are sorted before a test
// compares them with a fixed list. Subfolders appear by name, but their contents do not.
std::vector<std::wstring> SortedEntries(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Each byte from 0 to 255 once, then two line ends and three letters: 256 + 7 = 263 bytes. NUL, a
// lone LF, a lone CR and 0x1A are among them, so text-mode translation or a stop at the first NUL
// would change the result.
std::string AllByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes + "\r\n\r\nfin";
}

TEST(Files, AttributeWordsRoundTrip) {
    ScratchFolder folder;
    const auto file = folder / L"essai.bat";
    WriteFileBytes(file, "@echo off\r\n");
    const struct {
        const char* label;
        DWORD attributes;
    } cases[] = {
        {"read-only", FILE_ATTRIBUTE_READONLY},
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"archive", FILE_ATTRIBUTE_ARCHIVE},
        {"read-only hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
        {"hidden archive", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"read-only hidden archive", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"read-only system", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM},
        {"none", FILE_ATTRIBUTE_NORMAL},
    };
    // One file serves all the cases, so each word has to replace the previous one, not add to it,
    // and the attributes of a read-only file must remain changeable: "none" follows "read-only
    // system".
    for (const auto& c : cases) {
        SetAttributes(file, c.attributes);
        EXPECT_EQ(GetAttributes(file), AsReported(c.attributes)) << c.label;
    }
    EXPECT_TRUE(GetAttributes(folder.Path()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Files, AMissingPathHasTheInvalidAttributeWord) {
    ScratchFolder folder;
    EXPECT_EQ(GetAttributes(folder / L"absent.bat"), kInvalidAttributes);
    EXPECT_EQ(kInvalidAttributes & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))
        << "callers that test the read-only bit alone count a failed query as read-only";
    EXPECT_EQ(ErrorCodeOf([&] { SetAttributes(folder / L"absent.bat", FILE_ATTRIBUTE_HIDDEN); }),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Each query also answers false for a path that exists but is of the other kind. A file of zero
// bytes counts as existing.
TEST(Files, ExistenceTellsFilesFromFolders) {
    ScratchFolder folder;
    WriteFileBytes(folder / L"a.bat", "");
    EXPECT_TRUE(FileExists(folder / L"a.bat"));
    EXPECT_FALSE(FolderExists(folder / L"a.bat"));
    EXPECT_TRUE(FolderExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder / L"b.bat"));
    EXPECT_FALSE(FolderExists(folder / L"b"));
}

// Wine makes up the short name of a long one (a hash after "~") instead of storing the Windows "NAME~1" form,
// and its drives keep no short names of their own: what holds on both is that the short form is 8.3, names the
// same file, and leaves names that are 8.3 already as they are.
TEST(Files, ShortPathsAreEightDotThreeAndNameTheSameFile) {
    ScratchFolder folder;
    const auto longFolder = folder / L"Mes scripts de démarrage";
    std::filesystem::create_directory(longFolder);
    const auto longFile = longFolder / L"Installation complète.batch";
    WriteFileBytes(longFile, "long");
    WriteFileBytes(longFolder / L"COURT.BAT", "court");

    const std::filesystem::path shortFile = ShortPath(longFile);
    EXPECT_NE(shortFile, longFile);
    // Both names that had to be shortened are checked, the file's and its folder's; the folders
    // above belong to the scratch path.
    for (const std::filesystem::path& part : {shortFile.filename(), shortFile.parent_path().filename()}) {
        const std::wstring stem = part.stem();
        const std::wstring extension = part.extension();
        EXPECT_LE(stem.size(), 8u) << part;
        // extension() includes the dot, so three letters make 4 characters; the original ".batch"
        // has 6.
        EXPECT_LE(extension.size(), 4u) << part;
        EXPECT_EQ(part.wstring().find(L' '), std::wstring::npos) << part;
    }
    EXPECT_EQ(ReadFileBytes(shortFile), "long");

    // The folder in this path still has a long name, so only the last part can be expected to come
    // back unchanged.
    const std::filesystem::path shortOfShort = ShortPath(longFolder / L"COURT.BAT");
    EXPECT_EQ(shortOfShort.filename(), L"COURT.BAT");
    EXPECT_EQ(ReadFileBytes(shortOfShort), "court");

    EXPECT_EQ(ErrorCodeOf([&] { ShortPath(folder / L"absent file.bat"); }), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, TheTemporaryFolderExistsAndEndsWithABackslash) {
    const std::wstring temp = TempFolder().wstring();
    // back() on an empty string is undefined, so an empty result has to stop the test here.
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), L'\\') << temp;
    EXPECT_TRUE(FolderExists(temp)) << temp;
}

TEST(Files, TheProgramFolderHoldsTheRunningProgram) {
    const std::filesystem::path program = ModulePath();
    // Without an argument, ModulePath() gives the running executable, here the test program, so
    // renaming that program breaks this check.
    EXPECT_EQ(program.filename(), L"wine_platform_tests.exe");
    EXPECT_TRUE(FileExists(program));
    EXPECT_EQ(ModuleFolder(), program.parent_path());
    // Unlike TempFolder(), ModuleFolder() ends without a backslash here, so code that appends a
    // file name as text has to add one.
    EXPECT_NE(ModuleFolder().wstring().back(), L'\\');
    EXPECT_EQ(ModulePath(::GetModuleHandleW(L"kernel32.dll")).filename(), L"kernel32.dll");
}

TEST(Files, BytesRoundTripUnchanged) {
    ScratchFolder folder;
    const auto file = folder / L"données.bin";
    // Each content overwrites the one before: the empty string has to cut 263 bytes down to 0, and
    // 200000 bytes then have to grow the file again.
    for (const std::string& bytes : {AllByteValues(), std::string(), std::string(200000, '\x82')}) {
        WriteFileBytes(file, bytes);
        EXPECT_EQ(ReadFileBytes(file), bytes) << bytes.size() << " bytes";
    }
    // 14 bytes, then 5: without truncation the file would read "shortr content".
    WriteFileBytes(file, "longer content");
    WriteFileBytes(file, "short");
    EXPECT_EQ(ReadFileBytes(file), "short") << "a write truncates";
    EXPECT_EQ(ErrorCodeOf([&] { ReadFileBytes(folder / L"absent.bat"); }), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, APlainWriteRefusesAHiddenFile) {
    if (RunningOnWine())
        GTEST_SKIP() << "Wine truncates a hidden file that CREATE_ALWAYS opens; Windows refuses";
    ScratchFolder folder;
    const auto file = folder / L"essai.~bat";
    WriteFileBytes(file, "old");
    SetAttributes(file, FILE_ATTRIBUTE_HIDDEN);
    // On Windows, CREATE_ALWAYS on an existing hidden file is denied unless the call names the
    // hidden attribute too. The refusal comes before any truncation, so the old bytes have to
    // survive.
    EXPECT_EQ(ErrorCodeOf([&] { WriteFileBytes(file, "new"); }), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadFileBytes(file), "old");
}

TEST(Files, ReplacingCreatesAMissingFile) {
    ScratchFolder folder;
    ReplaceFileBytes(folder / L"nouveau.bat", AllByteValues());
    EXPECT_EQ(ReadFileBytes(folder / L"nouveau.bat"), AllByteValues());
    EXPECT_EQ(folder.Entries(), std::vector<std::wstring>{L"nouveau.bat"});
}

TEST(Files, ReplacingKeepsTheTargetsAttributesAndSetsArchive) {
    const struct {
        const char* label;
        DWORD before;
        DWORD after;
    } cases[] = {
        {"plain", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
        {"archive", FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
        {"hidden", FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"hidden system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
    };
    // Archive is added whatever was set before and the other bits stay. A plain file ends with
    // archive alone, because FILE_ATTRIBUTE_NORMAL has a meaning only by itself.
    for (const auto& c : cases) {
        ScratchFolder folder;
        const auto file = folder / L"essai.bat";
        // Longer than the new content, so a write in place that forgot to truncate would leave a
        // visible tail.
        WriteFileBytes(file, "ancien contenu, plus long que le nouveau");
        SetAttributes(file, c.before);
        ReplaceFileBytes(file, "nouveau");
        EXPECT_EQ(ReadFileBytes(file), "nouveau") << c.label;
        EXPECT_EQ(GetAttributes(file), AsReported(c.after)) << c.label;
        EXPECT_EQ(folder.Entries(), std::vector<std::wstring>{L"essai.bat"}) << c.label << ": leftovers";
    }
}

// Joins the two 32-bit halves into one number so that times can be compared directly. The high
// half is widened before the shift, as shifting a 32-bit value by 32 is undefined. If the query
// fails, the expectation records it and the zeroed structure gives 0.
ULONGLONG CreationTime(const std::filesystem::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    EXPECT_TRUE(::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data));
    return (ULONGLONG{data.ftCreationTime.dwHighDateTime} << 32) | data.ftCreationTime.dwLowDateTime;
}

TEST(Files, ReplacingKeepsTheCreationTime) {
    ScratchFolder folder;
    const auto file = folder / L"essai.bat";
    WriteFileBytes(file, "ancien");
    const FILETIME created = {0x256D4000, 0x01BF53EB};  // 1 January 2000
    const ULONGLONG createdValue = (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
    {
        // The handle shares nothing, so the inner block has to close it before the replacement,
        // which it could otherwise block.
        const KernelHandle handle(::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(::SetFileTime(handle.get(), &created, nullptr, nullptr));
    }
    // SetFileTime can report success without the drive keeping the time. Reading it back first
    // keeps such a drive from looking like a failed replacement.
    if (CreationTime(file) != createdValue) {
        GTEST_SKIP() << "the drive keeps no creation time that can be set (Wine on a Linux file system)";
    }
    ReplaceFileBytes(file, "nouveau");
    EXPECT_EQ(CreationTime(file), createdValue);
}

// Tries two refusals on the same file, a read-only attribute and then a sharing conflict, and last
// a folder that does not exist. After each of the first two, the content, the attributes and the
// folder listing must be as they were.
TEST(Files, ReplacingARefusedTargetLeavesItAsItWas) {
    ScratchFolder folder;
    const auto file = folder / L"essai.bat";

    WriteFileBytes(file, "protégé");
    SetAttributes(file, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(ErrorCodeOf([&] { ReplaceFileBytes(file, "nouveau"); }), static_cast<DWORD>(ERROR_ACCESS_DENIED))
        << "read-only";
    EXPECT_EQ(ReadFileBytes(file), "protégé");
    EXPECT_EQ(GetAttributes(file), AsReported(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(folder.Entries(), std::vector<std::wstring>{L"essai.bat"}) << "read-only: leftovers";

    // This sets the whole word, so read-only goes away and the next refusal can come only from the
    // lock.
    SetAttributes(file, FILE_ATTRIBUTE_HIDDEN);
    {
        // Another program holds the file open without sharing it.
        const KernelHandle locked(
            ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(locked);
        // Any error code will do. ErrorCodeOf returns ERROR_SUCCESS only when nothing was thrown,
        // so the comparison asks just for a SystemError.
        EXPECT_NE(ErrorCodeOf([&] { ReplaceFileBytes(file, "nouveau"); }), static_cast<DWORD>(ERROR_SUCCESS))
            << "locked";
    }
    // This has to wait until the block above has closed its handle: with a share mode of 0, this
    // read would be refused too.
    EXPECT_EQ(ReadFileBytes(file), "protégé");
    EXPECT_EQ(GetAttributes(file), AsReported(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(folder.Entries(), std::vector<std::wstring>{L"essai.bat"}) << "locked: leftovers";

    EXPECT_NE(ErrorCodeOf([&] { ReplaceFileBytes(folder / L"absent" / L"essai.bat", "x"); }),
              static_cast<DWORD>(ERROR_SUCCESS))
        << "missing folder";
}

// Moving a new file onto the name "essai.bat" would break the link: the other name would go on
// showing the old content. The new bytes therefore have to end up in the existing file.
TEST(Files, ReplacingAHardLinkedFileWritesTheFileEveryNameShows) {
    ScratchFolder folder;
    const auto file = folder / L"essai.bat";
    const auto other = folder / L"autre nom.bat";
    WriteFileBytes(file, "ancien contenu, plus long que le nouveau");
    ASSERT_TRUE(::CreateHardLinkW(other.c_str(), file.c_str(), nullptr)) << ::GetLastError();

    ReplaceFileBytes(file, "nouveau");

    EXPECT_EQ(ReadFileBytes(file), "nouveau");
    EXPECT_EQ(ReadFileBytes(other), "nouveau") << "the other name no longer shows the same file";
    EXPECT_EQ(SortedEntries(folder.Path()), (std::vector<std::wstring>{L"autre nom.bat", L"essai.bat"})) << "leftovers";
}

TEST(Files, ReplacingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    ScratchFolder folder;
    // The target sits in a folder of its own, so leftovers beside the link and leftovers beside
    // the target show up in separate listings.
    std::filesystem::create_directories(folder / L"vrai");
    const auto target = folder.Path() / L"vrai" / L"essai.bat";
    const auto link = folder / L"lien.bat";
    WriteFileBytes(target, "ancien contenu");
    // Wine 8 answers success without making the link.
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), 0) || GetAttributes(link) == kInvalidAttributes ||
        !(GetAttributes(link) & FILE_ATTRIBUTE_REPARSE_POINT)) {
        GTEST_SKIP() << "no symbolic link can be made here";
    }

    ReplaceFileBytes(link, "nouveau");

    // A new file put in place of the link would still satisfy the read through the link's name
    // below, but would leave the old content here.
    EXPECT_EQ(ReadFileBytes(target), "nouveau");
    EXPECT_TRUE(GetAttributes(link) & FILE_ATTRIBUTE_REPARSE_POINT) << "the link became a plain file";
    EXPECT_EQ(ReadFileBytes(link), "nouveau");
    EXPECT_EQ(SortedEntries(folder.Path()), (std::vector<std::wstring>{L"lien.bat", L"vrai"})) << "leftovers";
    EXPECT_EQ(SortedEntries(folder.Path() / L"vrai"), std::vector<std::wstring>{L"essai.bat"}) << "leftovers";
}

// MAX_PATH is 260 with the terminating null, which leaves 259 characters. "\a.bat" adds 6, so
// folders of 247 and 253 characters give paths of 253 and 259, the second exactly at the limit. A
// temporary file beside the target with a longer name would no longer fit.
TEST(Files, ReplacingWorksInAFolderWhoseFilesStillFitTheLengthLimit) {
    ScratchFolder scratch;
    for (const std::size_t folderLength : {247u, 253u}) {
        // Made through the long form: the plain form refuses folders of this length.
        std::wstring folder = scratch.Path().wstring();
        while (folder.size() < folderLength) {
            // Room left for the segment once its backslash is counted. With 100 characters to go,
            // remaining is 99 and a segment of 60 uses 61; the next round has 39 to go and takes a
            // segment of 38. With 62 to go, a segment of 60 would leave room for a lone backslash,
            // so it shrinks to 59 and the last one gets 1 character.
            const std::size_t remaining = folderLength - folder.size() - 1;
            std::size_t segment = std::min<std::size_t>(remaining, 60);
            if (remaining - segment == 1)
                --segment;  // a last segment needs a separator and a character
            folder += L'\\' + std::wstring(segment, L'd');
            // The second length starts again from the scratch folder and can meet folders that the
            // first one made, so an existing folder is accepted.
            ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr) ||
                        ::GetLastError() == ERROR_ALREADY_EXISTS);
        }
        ASSERT_EQ(folder.size(), folderLength);
        const std::filesystem::path file = folder + L"\\a.bat";
        WriteFileBytes(file, "ancien");

        ReplaceFileBytes(file, "nouveau");
        EXPECT_EQ(ReadFileBytes(file), "nouveau") << folderLength;
        ReplaceFileBytes(folder + L"\\b.bat", "nouveau fichier");
        EXPECT_EQ(ReadFileBytes(folder + L"\\b.bat"), "nouveau fichier") << folderLength;
        EXPECT_EQ(SortedEntries(L"\\\\?\\" + folder), (std::vector<std::wstring>{L"a.bat", L"b.bat"}))
            << folderLength << ": leftovers";
    }
}

}  // namespace

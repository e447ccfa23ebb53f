/*
 * Tests RegistryKey against the live registry: the types and bytes its writes leave, how reads
 * treat missing values and values of another type, and how keys are created, opened and deleted.
 * The fixture names a key after the running test, and Key() creates it when first called. Raw and
 * SetRaw use the Windows calls directly, so a write is not judged by the class's own read alone,
 * and reads can be given data that the class would not write. FailureReason turns a thrown
 * RegistryError into the reason to compare.
 */
#include "platform/registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using quillon::platform::RegistryError;
using quillon::platform::RegistryKey;

constexpr const char* kTestsKey = "Software\\Norvane\\QuillonTests\\Platform";

// Each test works in its own key below HKEY_CURRENT_USER\Software\Norvane\QuillonTests, deleted before and after.
class RegistryTest : public ::testing::Test {
protected:
    // Clears what an interrupted run may have left. The key is usually absent, which Delete
    // reports by returning false.
    void SetUp() override {
        path_ = std::string(kTestsKey) + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RegistryKey::Delete(HKEY_CURRENT_USER, path_);
    }
    void TearDown() override { RegistryKey::Delete(HKEY_CURRENT_USER, path_); }

    // Creates the key or opens the existing one, with write access either way. Repeated calls in a
    // test reach the same stored key.
    RegistryKey Key() { return RegistryKey::Create(HKEY_CURRENT_USER, path_); }

    // The type and bytes the registry itself holds for a value.
    static std::pair<DWORD, std::vector<BYTE>> Raw(const RegistryKey& key, const wchar_t* name) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        // With a null buffer the call reports only type and size; the second call fills a buffer
        // of exactly that size.
        EXPECT_EQ(::RegQueryValueExW(key.Handle(), name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        std::vector<BYTE> data(size);
        EXPECT_EQ(::RegQueryValueExW(key.Handle(), name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
        return {type, data};
    }

    // The size is in bytes, and a terminator is stored only if the caller counts it. A failed
    // ASSERT leaves this helper but not the test that called it.
    static void SetRaw(const RegistryKey& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(::RegSetValueExW(key.Handle(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

    std::string path_;
};

// When nothing is thrown, this records a failure and returns Failed, which also differs from the
// Missing and WrongType that callers compare it with.
template <typename Read>
RegistryError::Reason FailureReason(Read read) {
    try {
        read();
    } catch (const RegistryError& error) {
        return error.GetReason();
    }
    ADD_FAILURE() << "no RegistryError was thrown";
    return RegistryError::Reason::Failed;
}

TEST_F(RegistryTest, FlagsAreStoredAsDwordOneOrZero) {
    RegistryKey key = Key();
    key.WriteBool("On", true);
    key.WriteBool("Off", false);
    // The bytes of a DWORD are stored lowest first, so 1 appears as 1, 0, 0, 0.
    EXPECT_EQ(Raw(key, L"On"), (std::pair<DWORD, std::vector<BYTE>>{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(Raw(key, L"Off"), (std::pair<DWORD, std::vector<BYTE>>{REG_DWORD, {0, 0, 0, 0}}));
    EXPECT_TRUE(key.ReadBool("On"));
    EXPECT_FALSE(key.ReadBool("Off"));
}

TEST_F(RegistryTest, AnyNonZeroNumberReadsAsTrue) {
    RegistryKey key = Key();
    // 2 rules out a comparison with 1, -1 a test for positive numbers, and 0x100 a cut to the
    // lowest byte, which is 0.
    for (const std::int32_t stored : {2, -1, 0x100}) {
        key.WriteInteger("Flag", stored);
        EXPECT_TRUE(key.ReadBool("Flag")) << "stored " << stored;
    }
}

TEST_F(RegistryTest, IntegersRoundTripAsDword) {
    RegistryKey key = Key();
    // -1 and INT_MIN have the top bit set, so the sign has to survive storage as an unsigned
    // DWORD.
    for (const std::int32_t value : {0, 10, -1, INT_MAX, INT_MIN}) {
        key.WriteInteger("FontSize", value);
        EXPECT_EQ(key.ReadInteger("FontSize"), value);
        EXPECT_EQ(Raw(key, L"FontSize").first, static_cast<DWORD>(REG_DWORD));
    }
}

TEST_F(RegistryTest, TextsRoundTripAsUtf16RegSz) {
    const struct {
        const char* label;
        std::string utf8;
    } cases[] = {
        {"empty", ""},
        {"plain", "Courier New"},
        {"accents and beyond Latin-1", "Paramètres à « tester » — €"},
        {"long", std::string(5000, 'x')},
    };
    RegistryKey key = Key();
    for (const auto& c : cases) {
        key.WriteString("Text", c.utf8);
        EXPECT_EQ(key.ReadString("Text"), c.utf8) << c.label;
        const auto [type, data] = Raw(key, L"Text");
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << c.label;
        // Even the empty text stores a terminator of two bytes. This has to be an ASSERT because
        // the next check indexes from size() - 2.
        ASSERT_GE(data.size(), 2u) << c.label;
        // The OR is 0 only if both bytes are, which makes the last UTF-16 unit the terminator.
        EXPECT_EQ(data[data.size() - 2] | data[data.size() - 1], 0) << c.label << ": no terminator";
    }
    // The value still holds the last case: 5000 letters and one terminator at two bytes each,
    // 10002 bytes.
    const auto [type, data] = Raw(key, L"Text");
    (void)type;
    EXPECT_EQ(data.size(), (5000u + 1) * 2);
}

TEST_F(RegistryTest, TheEmptyNameIsTheDefaultValue) {
    RegistryKey key = Key();
    key.WriteString("", "\"C:\\Quillon\\Quillon.exe\" \"%1\"");
    wchar_t text[64] = {};
    LONG size = sizeof text;
    // With a null subkey, this call reads the key's default value, so it confirms where the empty
    // name was written. The size is in bytes.
    ASSERT_EQ(::RegQueryValueW(key.Handle(), nullptr, text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, L"\"C:\\Quillon\\Quillon.exe\" \"%1\"");
    EXPECT_EQ(key.ReadString(""), "\"C:\\Quillon\\Quillon.exe\" \"%1\"");
}

TEST_F(RegistryTest, TextsReadWithoutTheirTerminatorOrWithSeveral) {
    RegistryKey key = Key();
    // Three characters without a terminator here. Below, 6 counts "abc", the two written nulls and
    // the literal's own, and 9 counts the eight characters of "%TEMP%\x" and one null.
    SetRaw(key, L"Bare", REG_SZ, L"abc", 3 * sizeof(wchar_t));
    SetRaw(key, L"Padded", REG_SZ, L"abc\0\0", 6 * sizeof(wchar_t));
    SetRaw(key, L"Expand", REG_EXPAND_SZ, L"%TEMP%\\x", 9 * sizeof(wchar_t));
    EXPECT_EQ(key.ReadString("Bare"), "abc");
    EXPECT_EQ(key.ReadString("Padded"), "abc");
    EXPECT_EQ(key.ReadString("Expand"), "%TEMP%\\x") << "read as stored, not expanded";
}

TEST_F(RegistryTest, MissingValuesAreErrorsForPlainReadsAndNothingForTryReads) {
    RegistryKey key = Key();
    EXPECT_EQ(FailureReason([&] { key.ReadBool("Absent"); }), RegistryError::Reason::Missing);
    EXPECT_EQ(FailureReason([&] { key.ReadInteger("Absent"); }), RegistryError::Reason::Missing);
    EXPECT_EQ(FailureReason([&] { key.ReadString("Absent"); }), RegistryError::Reason::Missing);
    EXPECT_EQ(key.TryReadBool("Absent"), std::nullopt);
    EXPECT_EQ(key.TryReadInteger("Absent"), std::nullopt);
    EXPECT_EQ(key.TryReadString("Absent"), std::nullopt);
    key.WriteBool("Present", false);
    // A stored false must come back as a filled optional: an empty one does not compare equal to
    // false.
    EXPECT_EQ(key.TryReadBool("Present"), false);
}

TEST_F(RegistryTest, OrCreateReadersWriteTheDefaultOnlyWhenTheValueIsMissing) {
    RegistryKey key = Key();
    // Nothing is stored yet, so the reader returns the default and also writes it, which the next
    // two checks confirm.
    EXPECT_TRUE(key.ReadBoolOrCreate("AutoPause", true));
    EXPECT_TRUE(key.ValueExists("AutoPause"));
    EXPECT_EQ(Raw(key, L"AutoPause"), (std::pair<DWORD, std::vector<BYTE>>{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(key.ReadIntegerOrCreate("FontSize", 10), 10);
    EXPECT_EQ(key.ReadStringOrCreate("FontName", "Courier New"), "Courier New");
    EXPECT_EQ(key.ReadString("FontName"), "Courier New");

    // The new values all differ from the defaults passed below, so a reader that returned or
    // rewrote its default would be caught.
    key.WriteBool("AutoPause", false);
    key.WriteInteger("FontSize", 12);
    key.WriteString("FontName", "Lucida Console");
    EXPECT_FALSE(key.ReadBoolOrCreate("AutoPause", true));
    EXPECT_EQ(key.ReadIntegerOrCreate("FontSize", 10), 12);
    EXPECT_EQ(key.ReadStringOrCreate("FontName", "Courier New"), "Lucida Console");
}

TEST_F(RegistryTest, AValueOfAnotherTypeIsAnErrorAndIsLeftAlone) {
    RegistryKey key = Key();
    // The text looks like a number, yet a flag or integer read must refuse it rather than convert
    // it.
    key.WriteString("Text", "1");
    key.WriteInteger("Number", 1);
    const unsigned long long eightBytes = 1;
    SetRaw(key, L"Qword", REG_QWORD, &eightBytes, sizeof eightBytes);
    // The same four bytes that the number 1 has as a DWORD: the stored type decides, not the size
    // or the content.
    const BYTE fourBytes[4] = {1, 0, 0, 0};
    SetRaw(key, L"Binary", REG_BINARY, fourBytes, sizeof fourBytes);

    const struct {
        const char* label;
        std::function<void()> read;
    } cases[] = {
        {"flag from a text", [&] { key.ReadBool("Text"); }},
        {"number from a text", [&] { key.ReadInteger("Text"); }},
        {"flag from a REG_QWORD", [&] { key.ReadBool("Qword"); }},
        {"number from four REG_BINARY bytes", [&] { key.ReadInteger("Binary"); }},
        {"text from a number", [&] { key.ReadString("Number"); }},
        {"try-read of a flag from a text", [&] { key.TryReadBool("Text"); }},
        {"try-read of a text from a number", [&] { key.TryReadString("Number"); }},
        {"flag with default from a text", [&] { key.ReadBoolOrCreate("Text", true); }},
        {"text with default from a number", [&] { key.ReadStringOrCreate("Number", "x"); }},
    };
    // The lenient readers forgive only a missing value. For a wrong type they throw as well, where
    // a nullopt would hide the mismatch and writing the default would destroy the stored data.
    for (const auto& c : cases) {
        EXPECT_EQ(FailureReason(c.read), RegistryError::Reason::WrongType) << c.label;
    }
    EXPECT_EQ(key.ReadString("Text"), "1");
    EXPECT_EQ(key.ReadInteger("Number"), 1);

    try {
        key.ReadBool("Text");
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.Code(), static_cast<DWORD>(ERROR_UNSUPPORTED_TYPE));
        EXPECT_NE(std::string(error.what()).find("\"Text\""), std::string::npos) << error.what();
    }
}

TEST_F(RegistryTest, ValuesCanBeTestedAndDeleted) {
    RegistryKey key = Key();
    EXPECT_FALSE(key.ValueExists("Value"));
    key.WriteString("Value", "x");
    EXPECT_TRUE(key.ValueExists("Value"));
    EXPECT_TRUE(key.DeleteValue("Value"));
    EXPECT_FALSE(key.ValueExists("Value"));
    EXPECT_FALSE(key.DeleteValue("Value"));
}

TEST_F(RegistryTest, CreateMakesTheWholePathAndOpenFindsIt) {
    // Key() is not called in this test, so not even the test's own key exists and Create has to
    // make each level below the fixture's path.
    const std::string deep = path_ + "\\Quillon\\6\\Shortcuts 6";
    EXPECT_FALSE(RegistryKey::Exists(HKEY_CURRENT_USER, deep));
    EXPECT_FALSE(RegistryKey::TryOpen(HKEY_CURRENT_USER, deep).has_value());
    EXPECT_EQ(FailureReason([&] { RegistryKey::Open(HKEY_CURRENT_USER, deep); }), RegistryError::Reason::Missing);

    // The temporary key closes at the end of this statement, so the reads below go through newly
    // opened handles.
    RegistryKey::Create(HKEY_CURRENT_USER, deep).WriteString("FileSave", "Ctrl+S");
    EXPECT_TRUE(RegistryKey::Exists(HKEY_CURRENT_USER, deep));
    EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, deep).ReadString("FileSave"), "Ctrl+S");
}

TEST_F(RegistryTest, SubkeysOpenBelowAnOpenKey) {
    RegistryKey entry = Key();
    entry.WriteString("", "Editer avec Qu&illon");
    // An open key's handle can stand in for the root, and the path is then relative to it. The
    // next check finds the same subkey by its full path.
    RegistryKey::Create(entry.Handle(), "command").WriteString("", "cmd");
    EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, path_ + "\\command").ReadString(""), "cmd");
    EXPECT_TRUE(RegistryKey::Exists(entry.Handle(), "COMMAND")) << "key names ignore case";
}

TEST_F(RegistryTest, DeleteRemovesTheKeyWithItsSubkeys) {
    RegistryKey::Create(HKEY_CURRENT_USER, path_ + "\\Entry\\command").WriteString("", "cmd");
    Key().WriteBool("Sibling", true);
    EXPECT_TRUE(RegistryKey::Delete(HKEY_CURRENT_USER, path_ + "\\Entry"));
    EXPECT_FALSE(RegistryKey::Exists(HKEY_CURRENT_USER, path_ + "\\Entry"));
    // Key() would recreate a parent deleted by mistake, but without this value, and the read would
    // then throw.
    EXPECT_TRUE(Key().ReadBool("Sibling")) << "the parent and its values stay";
    EXPECT_FALSE(RegistryKey::Delete(HKEY_CURRENT_USER, path_ + "\\Entry"));
}

// Open gives a key for reading only; writing needs one from Create. The refusal is reported as
// Failed with the system's code, apart from Missing and WrongType.
TEST_F(RegistryTest, AKeyOpenedForReadingRefusesWrites) {
    Key().WriteBool("Flag", true);
    RegistryKey readOnly = RegistryKey::Open(HKEY_CURRENT_USER, path_);
    try {
        readOnly.WriteBool("Flag", false);
        ADD_FAILURE() << "the write went through";
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.GetReason(), RegistryError::Reason::Failed);
        EXPECT_EQ(error.Code(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << error.what();
    }
    // The refused write leaves the old value in place and the key still usable for reading.
    EXPECT_TRUE(readOnly.ReadBool("Flag"));
}

}  // namespace

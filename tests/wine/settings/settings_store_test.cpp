/*
 * Runs a SettingsStore against real registry keys below HKEY_CURRENT_USER and compares what it
 * returns with what a direct RegistryKey or Win32 read finds there. The fixture hands the store a
 * location made of a product key and a settings key nested in it, and the same paths serve the
 * direct reads. Typed descriptors, each a value name with its default, say which value a read or
 * write is about. The tests of hostile conditions prepare a value of the wrong type, a read-only
 * key or a volatile parent before they build the store, then count the calls of its write failure
 * handler.
 */
#include "settings/settings_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/wide.h"

namespace quillon::settings {
namespace {

using platform::RegistryError;
using platform::RegistryKey;

constexpr const char* kTestsKey = "Software\\Norvane\\QuillonTests\\Appshell";

// Each test keeps its product and settings keys below its own key, deleted before and after.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::string(kTestsKey) + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that stopped before TearDown would leave its values behind, and the tests of
        // missing values need an empty key.
        RegistryKey::Delete(HKEY_CURRENT_USER, root_);
        location_.productKeyPath = root_ + "\\Quillon";
        location_.settingsKeyPath = root_ + "\\Quillon\\6";
    }
    void TearDown() override { RegistryKey::Delete(HKEY_CURRENT_USER, root_); }

    // Opens the key or makes it, so a mere look through this method, TypeOf included, brings the
    // settings key into being. It throws RegistryError when the key refuses writing, even if the
    // caller only wants to read.
    RegistryKey Settings() const { return RegistryKey::Create(HKEY_CURRENT_USER, location_.settingsKeyPath); }

    // The registry's own type of a value, REG_NONE when it is missing.
    DWORD TypeOf(const std::string& name) const {
        DWORD type = REG_NONE;
        // Null data and size pointers ask for the type alone. The temporary key lives until the
        // end of this statement, so its handle is still open during the query.
        const LSTATUS status =
            ::RegQueryValueExW(Settings().Handle(), platform::Widen(name).c_str(), nullptr, &type, nullptr, nullptr);
        return status == ERROR_SUCCESS ? type : REG_NONE;
    }

    std::string root_;
    SettingsLocation location_;
};

// The first test writes values other than these defaults (false, 12 and another text), so a read
// that fell back to a default would show.
constexpr FlagSetting kFlag{"Drapeau", true};
constexpr NumberSetting kNumber{"Nombre", 10};
constexpr TextSetting kText{"Texte", "Courier New"};

TEST_F(SettingsStoreTest, EachTypeIsWrittenWithItsRegistryTypeAndReadBack) {
    SettingsStore store(location_);
    store.Write(kFlag, false);
    store.Write(kNumber, 12);
    store.Write(kText, "/q élan");
    EXPECT_EQ(TypeOf("Drapeau"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Settings().ReadInteger("Drapeau"), 0);
    EXPECT_EQ(TypeOf("Nombre"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(TypeOf("Texte"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Settings().ReadString("Texte"), "/q élan") << "texts are stored as typed, accents included";

    EXPECT_EQ(store.TryRead(kFlag), std::optional<bool>(false));
    EXPECT_EQ(store.Read(kNumber), 12);
    EXPECT_EQ(store.Read(kText), "/q élan");
    // A second store over the same key, as a second instance would open it.
    EXPECT_EQ(SettingsStore(location_).Read(kNumber), 12);
}

TEST_F(SettingsStoreTest, AMissingValueGivesItsDefaultAndIsCreatedOnlyWhereAsked) {
    SettingsStore store(location_);
    EXPECT_EQ(store.TryRead(kFlag), std::nullopt);
    EXPECT_TRUE(store.Read(kFlag));
    EXPECT_EQ(store.Read(kNumber), 10);
    EXPECT_EQ(store.Read(kText), "Courier New");
    // TypeOf creates the settings key through Settings(), so the reads from a fresh location have
    // to come before this line.
    EXPECT_EQ(TypeOf("Drapeau"), static_cast<DWORD>(REG_NONE)) << "a plain read creates nothing";

    EXPECT_TRUE(store.ReadOrCreate(kFlag));
    EXPECT_EQ(TypeOf("Drapeau"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Settings().ReadInteger("Drapeau"), 1);
    store.Write(kFlag, false);
    EXPECT_FALSE(store.ReadOrCreate(kFlag)) << "an existing value is read, not reset";
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeReadsAsMissingAndIsLeftAsItIs) {
    // RegSetValueExW stores the bytes as given, so texts are spelled out in UTF-16 little endian
    // with their closing zero: 'o', 0, 'u', 0, 'i', 0, 0, 0 is "oui" in eight bytes.
    const struct {
        const char* label;
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
    } cases[] = {
        {"a text where a flag belongs", "Drapeau", REG_SZ, {'o', 0, 'u', 0, 'i', 0, 0, 0}},
        {"a text where a number belongs", "Nombre", REG_SZ, {'1', 0, '2', 0, 0, 0}},
        {"a number where a text belongs", "Texte", REG_DWORD, {12, 0, 0, 0}},
        {"eight bytes where a number belongs", "Nombre", REG_QWORD, {12, 0, 0, 0, 0, 0, 0, 0}},
        {"two bytes where a flag belongs", "Drapeau", REG_BINARY, {1, 0}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Without this, the value planted by the previous case would still be there under its own
        // name and blur what the next case checks.
        RegistryKey::Delete(HKEY_CURRENT_USER, location_.settingsKeyPath);
        ASSERT_EQ(::RegSetValueExW(Settings().Handle(), platform::Widen(testCase.name).c_str(), 0, testCase.type,
                                   testCase.data.data(), static_cast<DWORD>(testCase.data.size())),
                  ERROR_SUCCESS);
        SettingsStore store(location_);
        int failures = 0;
        store.SetWriteFailureHandler([&failures] { ++failures; });
        // Each case plants one value only, so one of these three reads meets the wrong type and
        // the other two meet a missing value. The expected answer is the same for both.
        EXPECT_EQ(store.TryRead(kFlag), std::nullopt);
        EXPECT_EQ(store.TryRead(kNumber), std::nullopt);
        EXPECT_EQ(store.TryRead(kText), std::nullopt);
        EXPECT_TRUE(store.Read(kFlag));
        EXPECT_EQ(store.Read(kNumber), 10);
        EXPECT_EQ(store.Read(kText), "Courier New");
        // Where the case planted "Drapeau", this must give the default without storing it; where
        // it planted another name, the flag is really missing and may be created.
        EXPECT_TRUE(store.ReadOrCreate(kFlag));
        EXPECT_EQ(TypeOf(testCase.name), testCase.type) << "another program's value is not replaced by a read";
        EXPECT_EQ(failures, 0);
    }
    // A write puts the right type back.
    SettingsStore store(location_);
    // The last case left a two-byte REG_BINARY under "Drapeau", so this write has to replace a
    // value of another type.
    store.Write(kFlag, false);
    EXPECT_EQ(store.TryRead(kFlag), std::optional<bool>(false));
}

// Every access right but the writing ones, for everybody: the key reads but refuses new values and subkeys.
void MakeReadOnly(const std::string& keyPath) {
    BYTE sidBuffer[SECURITY_MAX_SID_SIZE] = {};
    DWORD sidSize = sizeof sidBuffer;
    ASSERT_TRUE(::CreateWellKnownSid(WinWorldSid, nullptr, sidBuffer, &sidSize));
    BYTE aclBuffer[256] = {};
    auto* acl = reinterpret_cast<ACL*>(aclBuffer);
    ASSERT_TRUE(::InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION));
    // This is the only entry of the list, so every right it does not name is refused. DELETE stays
    // granted so that TearDown can still remove the key.
    ASSERT_TRUE(::AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ | DELETE, sidBuffer));
    SECURITY_DESCRIPTOR descriptor{};
    ASSERT_TRUE(::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    // The descriptor only points to the list, so aclBuffer has to live until RegSetKeySecurity has
    // run.
    ASSERT_TRUE(::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE));
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, platform::Widen(keyPath).c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
    // The status is kept rather than asserted here, because a failed ASSERT returns at once and
    // would leave the key open.
    const LSTATUS status = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
    ::RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
}

TEST_F(SettingsStoreTest, AKeyThatRefusesWritesStillReadsAndSkipsTheWritesReportingOnlyTheFirst) {
    // The number has to be stored before the key is locked, since Settings() throws afterwards.
    Settings().WriteInteger("Nombre", 12);
    MakeReadOnly(location_.settingsKeyPath);
    // A failed ASSERT inside MakeReadOnly leaves only that function, so this check is what stops
    // the test when the key still takes writes.
    ASSERT_THROW(Settings(), RegistryError) << "the test needs a key that refuses writing";

    SettingsStore store(location_);
    int failures = 0;
    store.SetWriteFailureHandler([&failures] { ++failures; });
    EXPECT_EQ(store.Read(kNumber), 12) << "what is stored is still read";
    EXPECT_EQ(store.TryRead(kFlag), std::nullopt);
    EXPECT_EQ(failures, 0) << "reading reports nothing";

    EXPECT_TRUE(store.ReadOrCreate(kFlag));
    EXPECT_EQ(failures, 1);
    store.Write(kNumber, 13);
    store.Write(kText, "Consolas");
    store.Write(kFlag, false);
    EXPECT_EQ(failures, 1) << "reported once, not at every write";
    EXPECT_EQ(store.Read(kNumber), 12);
    EXPECT_EQ(store.TryRead(kText), std::nullopt);
    store.WriteProductText("Version", "6100");
    EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, location_.productKeyPath).ReadString("Version"), "6100")
        << "the product key is not the settings key";
}

TEST_F(SettingsStoreTest, AKeyThatCannotBeCreatedGivesTheDefaultsAndSkipsEveryWrite) {
    // No lasting key can be made below a volatile one.
    HKEY volatileKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, platform::Widen(root_).c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(volatileKey);

    SettingsStore store(location_);
    int failures = 0;
    store.SetWriteFailureHandler([&failures] { ++failures; });
    EXPECT_EQ(store.TryRead(kNumber), std::nullopt);
    EXPECT_EQ(store.Read(kText), "Courier New");
    EXPECT_TRUE(store.ReadOrCreate(kFlag));
    store.Write(kNumber, 12);
    store.WriteProductText("Version", "6100");
    // Three writes were skipped, one of them by ReadOrCreate and one meant for the product key,
    // yet they share a single report.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(RegistryKey::Exists(HKEY_CURRENT_USER, location_.productKeyPath));
    EXPECT_EQ(store.Read(kNumber), 10);
}

TEST_F(SettingsStoreTest, TheProductKeyTakesItsOwnValues) {
    SettingsStore(location_).WriteProductText("Version", "6100");
    EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, location_.productKeyPath).ReadString("Version"), "6100");
    EXPECT_EQ(TypeOf("Version"), static_cast<DWORD>(REG_NONE)) << "not in the settings key";
}

}  // namespace
}  // namespace quillon::settings

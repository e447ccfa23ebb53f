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
        RegistryKey::Delete(HKEY_CURRENT_USER, root_);
        location_.productKeyPath = root_ + "\\Quillon";
        location_.settingsKeyPath = root_ + "\\Quillon\\6";
    }
    void TearDown() override { RegistryKey::Delete(HKEY_CURRENT_USER, root_); }

    RegistryKey Settings() const { return RegistryKey::Create(HKEY_CURRENT_USER, location_.settingsKeyPath); }

    // The registry's own type of a value, REG_NONE when it is missing.
    DWORD TypeOf(const std::string& name) const {
        DWORD type = REG_NONE;
        const LSTATUS status =
            ::RegQueryValueExW(Settings().Handle(), platform::Widen(name).c_str(), nullptr, &type, nullptr, nullptr);
        return status == ERROR_SUCCESS ? type : REG_NONE;
    }

    std::string root_;
    SettingsLocation location_;
};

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
    EXPECT_EQ(TypeOf("Drapeau"), static_cast<DWORD>(REG_NONE)) << "a plain read creates nothing";

    EXPECT_TRUE(store.ReadOrCreate(kFlag));
    EXPECT_EQ(TypeOf("Drapeau"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Settings().ReadInteger("Drapeau"), 1);
    store.Write(kFlag, false);
    EXPECT_FALSE(store.ReadOrCreate(kFlag)) << "an existing value is read, not reset";
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeIsRefused) {
    Settings().WriteString("Drapeau", "oui");  // a text where a flag belongs
    try {
        SettingsStore(location_).Read(kFlag);
        FAIL() << "a text read as a flag must fail";
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.GetReason(), RegistryError::Reason::WrongType);
    }
}

TEST_F(SettingsStoreTest, TheProductKeyTakesItsOwnValues) {
    SettingsStore(location_).WriteProductText("Version", "6100");
    EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, location_.productKeyPath).ReadString("Version"), "6100");
    EXPECT_EQ(TypeOf("Version"), static_cast<DWORD>(REG_NONE)) << "not in the settings key";
}

}  // namespace
}  // namespace quillon::settings

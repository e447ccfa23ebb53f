/*
 * Checks SettingsStore against the registry itself, under HKEY_CURRENT_USER. Values go in through
 * the store and are looked at raw through RegistryKey, or the other way round, so a wrong name or
 * type in the store cannot cancel itself out. The fixture hands the store its two key paths
 * through location_, and the tests read the same paths. The cases go from a full save and load,
 * through missing and badly typed values, to the values created at the first show and the reads of
 * single values.
 */
#include "appshell/settings_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/wide.h"

namespace quillon::appshell {
namespace {

using platform::RegistryError;
using platform::RegistryKey;

constexpr const char* kTestsKey = "Software\\Norvane\\QuillonTests\\Appshell";

// Each test keeps its product and settings keys below its own key, deleted before and after.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name ends the path, so tests do not see one another's values.
        // current_test_info() is null outside a running test, which is why the path is built here
        // and not in a constructor of static data.
        root_ = std::string(kTestsKey) + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TearDown does not run when a test process dies, so values of such a run are removed
        // first. Normally the key is absent here, and Delete has to accept that.
        RegistryKey::Delete(HKEY_CURRENT_USER, root_);
        location_.productKeyPath = root_ + "\\Quillon";
        // The settings key lies below the product key and both lie below root_, so deleting root_
        // removes the two together.
        location_.settingsKeyPath = root_ + "\\Quillon\\6";
    }
    void TearDown() override { RegistryKey::Delete(HKEY_CURRENT_USER, root_); }

    // Goes through Create rather than Open, so a test can write a value before the store has
    // touched the key.
    RegistryKey Settings() const { return RegistryKey::Create(HKEY_CURRENT_USER, location_.settingsKeyPath); }

    // The registry's own type of a value, REG_NONE when it is missing.
    DWORD TypeOf(const std::string& name) const {
        DWORD type = REG_NONE;
        // With null data and size pointers the call reports the type alone. The status decides the
        // result, because type says nothing useful after a failed query.
        const LSTATUS status =
            ::RegQueryValueExW(Settings().Handle(), platform::Widen(name).c_str(), nullptr, &type, nullptr, nullptr);
        return status == ERROR_SUCCESS ? type : REG_NONE;
    }

    std::string root_;
    SettingsLocation location_;
};

TEST_F(SettingsStoreTest, SaveWritesItsValuesWithTheirTypesAndLoadReadsThemBack) {
    SettingsStore store(location_);
    // autoReplace starts out true, so saving false shows that the value really travels through the
    // registry instead of being the default met again.
    app::MainWindowSettings saved;
    saved.autoReplace = false;
    saved.noEcho = true;
    saved.runLineParameters = "/q élan";
    saved.toolbars.edition = false;
    saved.toolbars.assistants = false;
    saved.showHints = false;
    store.SaveSettings(saved);

    struct Expected {
        const char* name;
        DWORD type;
    };
    const Expected written[] = {{"AutoReplace", REG_DWORD}, {"NoEcho", REG_DWORD},       {"RunLineParam", REG_SZ},
                                {"TBStandard", REG_DWORD},  {"TBEdition", REG_DWORD},    {"TBCherche", REG_DWORD},
                                {"TBOutils", REG_DWORD},    {"TBAssistants", REG_DWORD}, {"ShowHints", REG_DWORD}};
    for (const Expected& value : written)
        EXPECT_EQ(TypeOf(value.name), value.type) << value.name;
    // LoadSettings reads these four names but SaveSettings leaves them out. The comparison at the
    // end still holds, since saved and loaded both keep their defaults for them.
    for (const char* configurationOnly : {"SortLabels", "Minimize", "FontName", "FontSize"})
        EXPECT_EQ(TypeOf(configurationOnly), static_cast<DWORD>(REG_NONE)) << configurationOnly << " is not saved";
    EXPECT_EQ(Settings().ReadInteger("AutoReplace"), 0);
    EXPECT_EQ(Settings().ReadInteger("NoEcho"), 1);
    // The accented letter also checks the conversion to the registry's wide text and back.
    EXPECT_EQ(Settings().ReadString("RunLineParam"), "/q élan");

    app::MainWindowSettings loaded;
    store.LoadSettings(loaded);
    EXPECT_EQ(loaded, saved);
}

TEST_F(SettingsStoreTest, LoadLeavesTheDesignedStateForMissingValuesAndAppliesTheConfigurationOnes) {
    SettingsStore store(location_);
    app::MainWindowSettings loaded;
    store.LoadSettings(loaded);
    EXPECT_EQ(loaded, app::MainWindowSettings{}) << "an empty key changes nothing";
    EXPECT_EQ(TypeOf("AutoReplace"), static_cast<DWORD>(REG_NONE)) << "loading creates no value";

    store.WriteText("FontName", "Lucida Console");
    store.WriteNumber("FontSize", 12);
    store.WriteFlag("SortLabels", true);
    store.WriteFlag("Minimize", true);
    // Written past the store, because WriteFlag takes a bool and could not produce a 7.
    Settings().WriteInteger("TBCherche", 7);  // any non-zero number is true
    // Loads into the same object a second time: AutoReplace is still missing, so its true from the
    // first load stays.
    store.LoadSettings(loaded);
    EXPECT_EQ(loaded.fontName, "Lucida Console");
    EXPECT_EQ(loaded.fontSize, 12);
    EXPECT_TRUE(loaded.sortLabels);
    EXPECT_TRUE(loaded.minimizeForRun);
    EXPECT_TRUE(loaded.toolbars.search);
    EXPECT_TRUE(loaded.autoReplace);
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeStopsTheLoadAfterTheValuesBeforeIt) {
    // AutoReplace, SortLabels and Minimize are loaded in this order. The first and last hold the
    // opposite of their defaults, true and false, so the fields show how far the load came before
    // the text in the middle stopped it.
    Settings().WriteBool("AutoReplace", false);
    Settings().WriteString("SortLabels", "oui");  // a text where a flag belongs
    Settings().WriteBool("Minimize", true);

    app::MainWindowSettings loaded;
    try {
        SettingsStore(location_).LoadSettings(loaded);
        // FAIL returns from the test body, so the checks below are skipped when nothing was
        // thrown.
        FAIL() << "a text read as a flag must fail";
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.GetReason(), RegistryError::Reason::WrongType);
    }
    EXPECT_FALSE(loaded.autoReplace) << "values before the faulty one are applied";
    EXPECT_FALSE(loaded.minimizeForRun) << "values after it are not";
}

TEST_F(SettingsStoreTest, FirstShowCreatesThePrintOptionsAndWritesTheVersion) {
    SettingsStore store(location_);
    // No value exists yet, so the result is the plain defaults, while the same call writes the six
    // print options with those defaults.
    const app::FirstShowSettings fresh = store.ReadAtFirstShow();
    EXPECT_EQ(fresh, app::FirstShowSettings{});
    for (const char* created : {"printPrintHeader", "preserveOldVer", "printKeepSyntax", "printPrintLineNumbers",
                                "printUseColors", "printWrapText"})
        EXPECT_EQ(TypeOf(created), static_cast<DWORD>(REG_DWORD)) << created;
    EXPECT_EQ(Settings().ReadInteger("printPrintHeader"), 1);
    EXPECT_EQ(Settings().ReadInteger("preserveOldVer"), 0);
    EXPECT_EQ(TypeOf("BatchParams"), static_cast<DWORD>(REG_NONE)) << "the parameters are only read";
    // The version belongs to the product key, one level above the settings, and is stored as text.
    EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, location_.productKeyPath).ReadString("Version"), "6100");

    store.WriteFlag("printUseColors", false);
    store.WriteText("BatchParams", "un deux");
    const app::FirstShowSettings next = store.ReadAtFirstShow();
    EXPECT_FALSE(next.printUseColors) << "an existing value is read, not reset";
    EXPECT_EQ(next.batchParameters, "un deux");
}

TEST_F(SettingsStoreTest, SingleValuesAreCreatedWithTheirDefaultOnlyWhereAsked) {
    SettingsStore store(location_);
    // The default of AutoPause is true, so a missing value and a stored false can be told apart.
    EXPECT_TRUE(store.ReadFlag("AutoPause"));
    EXPECT_EQ(TypeOf("AutoPause"), static_cast<DWORD>(REG_NONE)) << "a plain read creates nothing";
    EXPECT_TRUE(store.ReadFlagOrCreate("AutoPause"));
    EXPECT_EQ(TypeOf("AutoPause"), static_cast<DWORD>(REG_DWORD));
    // A default of false is written as well: the value must exist with 0, not stay missing.
    EXPECT_FALSE(store.ReadFlagOrCreate("DisPAPMsgShow"));
    EXPECT_EQ(Settings().ReadInteger("DisPAPMsgShow"), 0);
    EXPECT_EQ(store.ReadNumber("FontSize"), 10);
    EXPECT_EQ(store.ReadText("FontName"), "Courier New");
    // Names are tied to a type. Using one with the wrong method, or an unknown name, is a
    // programming error and gives logic_error, whereas bad data in the registry gives
    // RegistryError.
    EXPECT_THROW(store.WriteFlag("FontSize", true), std::logic_error) << "a name of another type";
    EXPECT_THROW(store.ReadFlag("Inconnu"), std::logic_error);
}

}  // namespace
}  // namespace quillon::appshell

/*
 * Builds the updater's settings from a parsed profile, or a stop with the text to show. The
 * application name and folder come first because expanding the messages needs them, and the
 * messages are complete before any check can end the reading. Silent mode is read ahead of the
 * checks since it decides whether most stops are shown. The first check that fails wins, so the
 * order of the checks decides which message the user sees.
 */
#include "updater/core/update_settings.h"

#include "updater/core/message_defaults.h"

namespace quillon::updater {
namespace {

constexpr std::string_view kUpdate = "Update";
constexpr std::string_view kMessages = "Messages";

}  // namespace

std::string StopMessage(std::string_view firstLine) {
    return std::string(firstLine) +
           "\r\n\r\nSi le problème persiste, contactez l'auteur du logiciel en lui transmettant le contenu de cette "
           "boîte de dialogue.";
}

// Reads appName and folder only, so both must be set in the settings before the call.
MacroValues MacroValuesOf(const UpdateSettings& settings) {
    MacroValues values;
    values.appName = settings.appName;
    values.folder = settings.folder;
    return values;
}

SettingsOutcome ReadUpdateSettings(const ProfileFile& file, const std::string& folder) {
    UpdateSettings settings;
    settings.folder = folder;
    settings.appName = file.Read(kUpdate, "AppName", kDefaultAppName);
    settings.url = file.Read(kUpdate, "URL");
    // A VersionID that is no whole number reads as its default, which is empty.
    std::string versionText = file.Read(kUpdate, "VersionID");
    // Emptying the text sends "12a" down the same path as a missing key, to the kVersionIdEmpty
    // stop below.
    if (!ParseWholeNumber(versionText))
        versionText.clear();
    settings.showAbortMessage = file.ReadInteger(kUpdate, "ShowAbortMsg", 1);

    const MacroValues values = MacroValuesOf(settings);
    const auto text = [&](std::string_view key, std::string_view fallback, MacroForm form) {
        return ExpandMacros(file.Read(kMessages, key, fallback), values, form);
    };
    UpdateMessages& m = settings.messages;
    m.abort = text("MsgAbort", kDefaultMsgAbort, MacroForm::Plain);
    // The fallback is the application name just read, and it goes through macro expansion like a
    // value from the file.
    m.title = text("Title", settings.appName, MacroForm::Plain);
    m.header = text("Header", kDefaultHeader, MacroForm::Markup);
    m.search = text("txtSearch", kDefaultTxtSearch, MacroForm::Markup);
    m.cancelButton = text("cpBtnCancel", kDefaultCpBtnCancel, MacroForm::Plain);
    m.notAvailable = text("txtNoAvCp", kDefaultTxtNoAvCp, MacroForm::Markup);
    m.updateExists = file.Read(kMessages, "txtUpdateExists", kDefaultTxtUpdateExists);
    m.download = text("txtDownload", kDefaultTxtDownload, MacroForm::Markup);
    m.noDownload = text("txtNoDownload", kDefaultTxtNoDownload, MacroForm::Markup);
    m.closeButton = text("cpBtnOKEnd", kDefaultCpBtnOKEnd, MacroForm::Plain);
    m.nextButton = text("cpBtnNext", kDefaultCpBtnNext, MacroForm::Plain);
    m.downloadButton = text("cpDownloadBtn", kDefaultCpDownloadBtn, MacroForm::Plain);
    m.noUpdateFound = text("txtNoUpdFound", kDefaultTxtNoUpdFound, MacroForm::Markup);
    m.error = text("txtError", kDefaultTxtError, MacroForm::Markup);
    m.startUpdate = text("MsgStartUpdate", kDefaultMsgStartUpdate, MacroForm::Markup);

    // Only the number 1 switches these flags on; 2 or a text leaves them off.
    settings.maskWindowIcon = file.ReadInteger(kUpdate, "MaskWinIcon", 0) == 1;
    settings.maskEarthIcon = file.ReadInteger(kUpdate, "MaskEarthIcon", 0) == 1;
    settings.silent = file.ReadInteger(kUpdate, "SilentMode", 0) == 1;

    // Any text under MsgDisable ends the updater and is itself the message, without macro
    // expansion or the advice StopMessage adds.
    const std::string disabled = file.Read(kUpdate, "MsgDisable");
    if (!disabled.empty())
        return SettingsStop{disabled, !settings.silent};

    // Compared as text, so "01" doesn't count here, though it would for the flags read as numbers.
    settings.local = file.Read(kUpdate, "Local") == "1";
    settings.delayMilliseconds = file.ReadInteger(kUpdate, "Delay", 2000);
    if (settings.local) {
        // The copy is made before the temporary string behind the trimmed view goes away.
        settings.localPath = std::string(TrimBlanks(file.Read(kUpdate, "LocalPath")));
        settings.localMessage = file.Read(kUpdate, "LocalMessage");
        // Shown even in silent mode, unlike the other stops.
        if (settings.localPath.empty())
            return SettingsStop{StopMessage(kLocalPathEmpty), true};
    }
    // Applies in local mode too, so a local update still needs a URL and a VersionID. The trim
    // serves the test alone; the stored address keeps its blanks.
    if (TrimBlanks(settings.url).empty())
        return SettingsStop{StopMessage(kUrlEmpty), !settings.silent};
    if (TrimBlanks(versionText).empty())
        return SettingsStop{StopMessage(kVersionIdEmpty), !settings.silent};
    // The optional can't be empty here: text that doesn't parse was cleared above and has stopped
    // at the previous check.
    settings.versionId = *ParseWholeNumber(versionText);

    settings.showIntroduction = file.Read(kUpdate, "ShowInfoTxt", "1") != "0";
    return settings;
}

}  // namespace quillon::updater

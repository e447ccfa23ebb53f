#pragma once
// TWndNewItems, the new items gallery: three pages of large icons (new documents, templates, the user's own batch
// files) from which the user starts a new document. The window only shows and collects the choice; what a choice
// does is its caller's, through NewItemsChoice.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "uikit/dialog.h"
#include "uikit/image_list.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::wizards {

enum class NewItemsPage { kNew = 0, kTemplates = 1, kUserResources = 2 };

// What the gallery does once a choice has been carried out.
enum class ChoiceOutcome { kClose, kStayOpen, kRemoveEntry };

// The page shown and the radio choice stay as the user left them, from one opening to the next.
struct NewItemsState {
    NewItemsPage page = NewItemsPage::kNew;
    bool openOriginal = false;  // "Ouvrir l'original" rather than "Copier dans un nouveau document vierge"
};

// Carries out the entry `index` of `page` chosen in the gallery `window`; for the user's files, `index` is the
// path's place in the list.
using NewItemsChoice = std::function<ChoiceOutcome(HWND window, NewItemsPage page, int index)>;

class TWndNewItems : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 420;
    static constexpr int kClientHeight = 330;
    static constexpr WORD kPagesId = 100;
    static constexpr WORD kNewListId = 101;       // ListView1
    static constexpr WORD kTemplateListId = 102;  // ListView2
    static constexpr WORD kUserListId = 103;      // ListView3
    static constexpr WORD kAddId = 104;           // Button3 "Ajouter"
    static constexpr WORD kRemoveId = 105;        // Button4 "Supprimer"
    static constexpr WORD kCopyId = 106;          // RadioButton1
    static constexpr WORD kOriginalId = 107;      // RadioButton2
    static constexpr WORD kOkId = IDOK;           // Button1
    static constexpr WORD kCancelId = IDCANCEL;   // Button2

    // `paths` are the user's files (CP1252), index-aligned with the third page's entries while the window is open.
    TWndNewItems(ui::Prompts& prompts, NewItemsState& state, std::vector<std::string>& paths, NewItemsChoice choose);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowPage(NewItemsPage page);
    HWND PageList(NewItemsPage page) const;
    void AddEntry(HWND list, const std::string& captionUtf8) const;
    void AddUserResource();
    void RemoveUserResource();
    void RemoveUserEntry(int index);
    void KeepState();

    ui::Prompts& prompts_;
    NewItemsState& state_;
    std::vector<std::string>& paths_;
    NewItemsChoice choose_;
    uikit::ImageListHandle icons_;
};

}  // namespace quillon::wizards

/*
 * Turns a translation file into the wizard's four page texts and fills their placeholders. Reading
 * yields raw optional texts, UpdWizPageTexts converts them or puts in the built-in ones, and
 * UpdWizModel::PageMarkup then expands one page, with TagText choosing each value by page and
 * position. Expansion is more than a lookup: the third tag of the last page compares the versions
 * and stores the result, so the fetched values have to be set before.
 */
#include "sharedlib/core/kyr_upd_wiz_texts.h"

#include <cstddef>
#include <exception>

#include "core/encoding/utf.h"
#include "sharedlib/core/kyr_text_reader.h"
#include "sharedlib/core/kyr_xml_dom.h"

namespace quillon::sharedlib {
namespace {

// Each has the tags its page fills; the result page needs three for the comparison to take place.
constexpr std::array<const char*, kUpdWizPageCount> kFallbackTexts = {
    "<b>Le fichier de traduction de l'assistant est absent ou incomplet.</b><br><br>"
    "Cet assistant va rechercher si une nouvelle version de <dynamic> est disponible.<br><br>"
    "<dynamic> installé :<dynamic><br><br>Informations : <dynamic><br><br>"
    "Cliquez sur « Suivant » pour continuer.",
    "Recherche des informations de version sur <dynamic>.<br><br>"
    "Veuillez patienter pendant que l'assistant interroge le serveur de <dynamic>.",
    "Les informations de version n'ont pas pu être obtenues.<br><br>"
    "Vérifiez votre connexion, puis cliquez sur « Précédent » pour réessayer.",
    "Informations : <dynamic><br><br><dynamic><br><br><dynamic>",
};

// Only the text is folded to lower case, and only its ASCII letters, so the tag has to be passed
// in lower case.
bool StartsWithTag(std::string_view text, std::string_view tag) {
    if (text.size() < tag.size())
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != tag[i])
            return false;
    }
    return true;
}

// Looks at direct children only and returns the first match. A null parent gives null, so calls
// can be nested without testing each step.
RefPtr<TXmlDNode> ChildElement(const RefPtr<TXmlDNode>& parent, std::string_view name) {
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->ChildNodes().Count(); ++i) {
        RefPtr<TXmlDNode> child = parent->ChildNodes().Item(i);
        if (child->NodeType() == XmlNodeType::Element && child->NodeName() == name)
            return child;
    }
    return nullptr;
}

UpdWizRawTexts TextsOf(ByteStream& stream) {
    UpdWizRawTexts texts;
    try {
        const auto document = MakeRef<TXmlDDocument>();
        document->LoadFromStream(stream);
        const RefPtr<TXmlDNode> wizard =
            ChildElement(ChildElement(RefPtr<TXmlDNode>(document), "Translation"), "UpdWiz");
        for (int page = 0; page < kUpdWizPageCount; ++page) {
            const RefPtr<TXmlDNode> message = ChildElement(wizard, "Message" + std::to_string(page + 1));
            if (!message)
                continue;
            // The cast holds because ChildElement returns nothing but nodes of type Element.
            const auto& element = static_cast<const TXmlDElement&>(*message);
            // Presence is tested first, so an empty attribute counts as a text and does not bring
            // in the built-in one.
            if (element.FindAttribute("value"))
                texts[static_cast<std::size_t>(page)] = element.GetAttribute("value");
        }
    } catch (const std::exception&) {
        // A failure anywhere gives four empty entries, which UpdWizPageTexts later replaces by the
        // built-in texts.
        return {};
    }
    return texts;
}

}  // namespace

UpdWizRawTexts ReadUpdWizTexts(std::string_view xmlBytes) {
    MemoryByteStream stream{std::string(xmlBytes)};
    return TextsOf(stream);
}

UpdWizRawTexts ReadUpdWizTextsFromFile(const std::string& path) {
    try {
        FileByteStream stream(path);
        return TextsOf(stream);
    } catch (const std::exception&) {
        return {};
    }
}

std::array<std::string, kUpdWizPageCount> UpdWizPageTexts(const UpdWizRawTexts& raw) {
    std::array<std::string, kUpdWizPageCount> texts;
    for (std::size_t page = 0; page < texts.size(); ++page)
        texts[page] = raw[page] ? encoding::Cp1252ToUtf8(*raw[page]) : UpdWizFallbackText(static_cast<int>(page));
    return texts;
}

std::string UpdWizFallbackText(int page) {
    if (page < 0 || page >= kUpdWizPageCount)
        return {};
    return kFallbackTexts[static_cast<std::size_t>(page)];
}

// Scans once from left to right. What tagText returns is appended without being scanned again, so
// a tag inside a value stays as it is and does not shift the numbering of the tags after it.
std::string ExpandDynamicTags(std::string_view markup, const std::function<std::string(int)>& tagText) {
    std::string result;
    int tag = 0;
    std::size_t position = 0;
    while (position < markup.size()) {
        const std::string_view rest = markup.substr(position);
        std::size_t length = 0;
        if (StartsWithTag(rest, "<dynamic>"))
            length = 9;
        else if (StartsWithTag(rest, "<dynamic/>"))
            length = 10;
        if (length == 0) {
            result += markup[position++];
            continue;
        }
        result += tagText(tag++);
        position += length;
    }
    return result;
}

// The scheme has to stand at the very start, in any letter case, with at least one character
// behind it: mailto:a passes, mailto: alone does not.
bool IsShellSafeAddress(std::string_view address) {
    for (const std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithTag(address, scheme) && address.size() > scheme.size())
            return true;
    }
    return false;
}

UpdWizModel::UpdWizModel(std::string hostProductName,
                         std::string productVersion,
                         std::string fileVersion,
                         std::string infoLinkText)
    : hostProductName_(std::move(hostProductName)),
      installedVersionText_(productVersion + " (" + fileVersion + ")."),
      fileVersion_(std::move(fileVersion)),
      infoLinkText_(std::move(infoLinkText)) {}

std::string UpdWizModel::HeadText() const {
    return "L'assistant de mise à jour va vous guider à travers les étapes du processus de mise à jour de " +
           hostProductName_ + ".";
}

std::string UpdWizModel::BottomText() const {
    return "Mise à jour de " + hostProductName_ + ".";
}

std::string UpdWizModel::PageMarkup(int page, std::string_view pageText) {
    // Cleared on each call, so the flag afterwards tells whether this very text contained the tag
    // that triggers the comparison.
    verdictGiven_ = false;
    return ExpandDynamicTags(pageText, [&](int tag) { return TagText(page, tag); });
}

std::string UpdWizModel::TagText(int page, int tag) {
    // Page and tag are joined into one number: page 3 with tag 1, the second on that page, gives
    // 31. A number without a case becomes empty text.
    switch (page * 10 + tag) {
        case 0:
        case 1:
        case 11:
            return hostProductName_;
        case 2:
            return "<br>" + installedVersionText_;
        case 3:
        case 10:
            return infoLinkText_;
        case 30:
            return "<link>" + infoLinkText_ + "</link>";
        case 31:
            return VersionSentence();
        case 32:
            return Verdict();
        default:
            return {};
    }
}

std::string UpdWizModel::VersionSentence() const {
    return "La version actuellement installée sur votre système est '" + installedVersionText_ +
           "'.<br>La version en ligne de " + hostProductName_ + " est : '" + online_.version + " (" +
           online_.fullVersion + ")'.";
}

std::string UpdWizModel::Verdict() {
    verdictGiven_ = true;
    // Without its own file version the host cannot be compared: nothing is offered rather than a guess.
    updateAvailable_ = !fileVersion_.empty() && IsNewerVersion(online_.fullVersion, fileVersion_);
    if (updateAvailable_) {
        return "Une nouvelle version est disponible en téléchargement. Il est recommandé de procéder à son "
               "téléchargement et de mettre à jour " +
               hostProductName_ + ".";
    }
    return "La version en ligne n'a pas été mise à jour. Il n'est pas nécéssaire de la télécharger.";
}

}  // namespace quillon::sharedlib

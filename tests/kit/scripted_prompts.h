#pragma once
// Prompts for tests: answers come from a queue written by the test, and every question asked is recorded.
// A question with no queued answer of its kind throws std::logic_error naming it, so an unexpected box fails the
// test instead of hanging it.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/prompts.h"

namespace quillon::ui {

enum class PromptKind { Message, OpenFile, SaveFile, InputBox, PickFolder };

std::string_view ToString(PromptKind kind);

struct AskedQuestion {
    PromptKind prompt;
    std::string caption;  // message: the kind's caption; files: the dialog caption; folder: empty
    std::string text;     // message text, input prompt, folder title; files: the filter
    std::string initial;  // input: preset text; files: proposed name; folder: initial folder (UTF-8)
    MessageKind messageKind = MessageKind::Information;  // messages only
    MessageButtons buttons = MessageButtons::Ok;         // messages only
};

class ScriptedPrompts : public Prompts {
public:
    void AnswerMessage(MessageAnswer answer);
    void AnswerOpenFile(std::optional<std::filesystem::path> file);
    void AnswerSaveFile(std::optional<std::filesystem::path> file);
    void AnswerInput(std::optional<std::string> text);
    void AnswerFolder(std::optional<std::filesystem::path> folder);

    const std::vector<AskedQuestion>& Asked() const { return asked_; }
    std::size_t PendingAnswers() const { return answers_.size(); }

    MessageAnswer Message(MessageKind kind, std::string_view text, MessageButtons buttons) override;
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> InputBox(std::string_view caption,
                                        std::string_view prompt,
                                        std::string_view initialText) override;
    std::optional<std::filesystem::path> PickFolder(std::string_view title,
                                                    const std::filesystem::path& initialFolder) override;

private:
    struct Answer {
        PromptKind prompt;
        MessageAnswer message = MessageAnswer::Ok;
        std::optional<std::string> text;
        std::optional<std::filesystem::path> path;
    };

    // Records the question, then hands out the next answer, which must be of the same kind.
    Answer Next(AskedQuestion question);

    std::deque<Answer> answers_;
    std::vector<AskedQuestion> asked_;
};

}  // namespace quillon::ui

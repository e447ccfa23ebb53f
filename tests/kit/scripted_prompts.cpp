/*
 * Serves prompts from one first-in, first-out queue shared by all five kinds, so a test has to
 * queue its answers in the order in which the code under test will ask. The Answer methods append
 * entries tagged with their kind. The prompt overrides pack their arguments into an AskedQuestion
 * and pass it to Next, which records it, checks it against the front entry and hands that entry
 * over; the override then returns the one field its kind uses.
 */
#include "tests/kit/scripted_prompts.h"

#include <stdexcept>
#include <utility>

namespace quillon::ui {
namespace {

// u8string gives UTF-8 whatever the narrow code page is. Its characters are char8_t, a type
// std::string does not take directly, hence the copy through iterators.
std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string_view ToString(PromptKind kind) {
    switch (kind) {
        case PromptKind::Message:
            return "message";
        case PromptKind::OpenFile:
            return "open file";
        case PromptKind::SaveFile:
            return "save file";
        case PromptKind::InputBox:
            return "input box";
        case PromptKind::PickFolder:
            return "folder picker";
    }
    return {};
}

void ScriptedPrompts::AnswerMessage(MessageAnswer answer) {
    answers_.push_back({PromptKind::Message, answer, {}, {}});
}

// An empty optional is an answer in its own right: it is queued like a path and OpenFile returns
// it as std::nullopt.
void ScriptedPrompts::AnswerOpenFile(std::optional<std::filesystem::path> file) {
    answers_.push_back({PromptKind::OpenFile, {}, {}, std::move(file)});
}

void ScriptedPrompts::AnswerSaveFile(std::optional<std::filesystem::path> file) {
    answers_.push_back({PromptKind::SaveFile, {}, {}, std::move(file)});
}

void ScriptedPrompts::AnswerInput(std::optional<std::string> text) {
    answers_.push_back({PromptKind::InputBox, {}, std::move(text), {}});
}

void ScriptedPrompts::AnswerFolder(std::optional<std::filesystem::path> folder) {
    answers_.push_back({PromptKind::PickFolder, {}, {}, std::move(folder)});
}

ScriptedPrompts::Answer ScriptedPrompts::Next(AskedQuestion question) {
    const PromptKind prompt = question.prompt;
    // Built before the question is moved into the record, because both error messages below still
    // need its caption and text.
    const std::string described = std::string(ToString(prompt)) + " \"" + question.caption + "\": " + question.text;
    // Recorded ahead of the checks, so Asked() also holds a question that ends in an exception.
    asked_.push_back(std::move(question));
    if (answers_.empty())
        throw std::logic_error("unexpected " + described);
    // A mismatch leaves the answer queued: with a SaveFile answer in front, an InputBox call
    // throws "expected a save file, asked input box ..." and PendingAnswers() keeps its value.
    if (answers_.front().prompt != prompt) {
        throw std::logic_error("expected a " + std::string(ToString(answers_.front().prompt)) + ", asked " + described);
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

MessageAnswer ScriptedPrompts::Message(MessageKind kind, std::string_view text, MessageButtons buttons) {
    AskedQuestion question{
        PromptKind::Message, std::string(MessageCaption(kind)), std::string(text), {}, kind, buttons};
    return Next(std::move(question)).message;
}

std::optional<std::filesystem::path> ScriptedPrompts::OpenFile(const FileDialogRequest& request) {
    return Next({PromptKind::OpenFile, request.caption, request.filter, PathText(request.fileName)}).path;
}

std::optional<std::filesystem::path> ScriptedPrompts::SaveFile(const FileDialogRequest& request) {
    return Next({PromptKind::SaveFile, request.caption, request.filter, PathText(request.fileName)}).path;
}

std::optional<std::string> ScriptedPrompts::InputBox(std::string_view caption,
                                                     std::string_view prompt,
                                                     std::string_view initialText) {
    return Next({PromptKind::InputBox, std::string(caption), std::string(prompt), std::string(initialText)}).text;
}

std::optional<std::filesystem::path> ScriptedPrompts::PickFolder(std::string_view title,
                                                                 const std::filesystem::path& initialFolder) {
    return Next({PromptKind::PickFolder, {}, std::string(title), PathText(initialFolder)}).path;
}

}  // namespace quillon::ui

#pragma once
// A wrapper file that one run created for itself and removes when it is over. Runs of the same document at the
// same time (nested runs, a second instance) each get their own file, and a file the run did not create, such as a
// user's own "~$install.bat", is neither written over nor removed.

#include <string>
#include <string_view>

namespace quillon::run {

class OwnedWrapper {
public:
    // Creates the wrapper with `bytes` under the first free numbered name of `path` ("~$a.bat", "~$a-2.bat"...).
    // Throws platform::SystemError when the folder refuses it or every numbered name is taken.
    static OwnedWrapper Create(std::u16string_view path, std::string_view bytes);

    OwnedWrapper(OwnedWrapper&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    OwnedWrapper& operator=(OwnedWrapper&&) = delete;
    OwnedWrapper(const OwnedWrapper&) = delete;
    OwnedWrapper& operator=(const OwnedWrapper&) = delete;
    ~OwnedWrapper();

    const std::wstring& Path() const { return path_; }

private:
    explicit OwnedWrapper(std::wstring path) : path_(std::move(path)) {}

    std::wstring path_;
};

}  // namespace quillon::run

/*
 * Feeds bytes from memory or a file to a reader that refills its buffer whenever position_ catches
 * up with length_. ReadChar and Eof share that refill, so asking for the end may itself read from
 * the stream but consumes no byte.
 */
#include "sharedlib/core/kyr_text_reader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <share.h>
#endif

namespace quillon::sharedlib {

std::size_t MemoryByteStream::ReadBytes(char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

namespace {

std::FILE* OpenShared(const std::string& path) {
#ifdef _WIN32
    return _fsopen(path.c_str(), "rb", _SH_DENYWR);
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

FileByteStream::FileByteStream(const std::string& path) : file_(OpenShared(path)) {
    if (!file_)
        throw std::runtime_error("cannot open " + path);
}

std::size_t FileByteStream::ReadBytes(char* buffer, std::size_t size) {
    return std::fread(buffer, 1, size, file_.get());
}

bool TTextReader::Fill() {
    if (ended_)
        return false;
    length_ = stream_.ReadBytes(buffer_.data(), buffer_.size());
    position_ = 0;
    // An empty read is final: both offsets are then 0, and later calls return without touching the
    // stream again.
    ended_ = length_ == 0;
    return !ended_;
}

bool TTextReader::ReadChar(char& c) {
    if (position_ == length_ && !Fill())
        return false;
    c = buffer_[position_++];
    return true;
}

bool TTextReader::Eof() {
    return position_ == length_ && !Fill();
}

}  // namespace quillon::sharedlib

#pragma once
// Byte input of the XML toolkit: a stream of bytes, read through a 4096-byte buffer one byte at a time.

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace quillon::sharedlib {

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Up to `size` bytes into `buffer`; 0 only at the end of the stream.
    virtual std::size_t ReadBytes(char* buffer, std::size_t size) = 0;
};

class MemoryByteStream : public ByteStream {
public:
    explicit MemoryByteStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t ReadBytes(char* buffer, std::size_t size) override;

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

// A file opened for reading that others may read too but nobody may write while it is open.
class FileByteStream : public ByteStream {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit FileByteStream(const std::string& path);
    std::size_t ReadBytes(char* buffer, std::size_t size) override;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

class TTextReader {
public:
    explicit TTextReader(ByteStream& stream) : stream_(stream) {}
    // The next byte, or false at the end of the stream (and from then on).
    bool ReadChar(char& c);
    bool Eof();

private:
    bool Fill();

    ByteStream& stream_;
    std::array<char, 4096> buffer_{};
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool ended_ = false;
};

}  // namespace quillon::sharedlib

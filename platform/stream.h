// Byte streams with 32-bit signed positions and sizes, the shape the container
// code and the word-list loader are written against.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel {

enum SeekOrigin : int { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to count bytes and returns how many arrived; fewer than count only
    // at the end of the stream. A device error raises EReadError "Stream read error".
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    // Writes up to count bytes and returns how many were written.
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    // Moves the position and returns the new one.
    virtual int32_t Seek(int32_t offset, SeekOrigin origin) = 0;

    int32_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int32_t position) { Seek(position, soBeginning); }

    virtual int32_t Size();
    // Cuts or extends the stream; the position is kept unless it lies beyond the new
    // end. A failure raises EWriteError "Stream write error".
    virtual void SetSize(int32_t size) = 0;

    // Asks for the given written range to go to the disk now, without waiting
    // for it; a hint that makes a later flush quicker. Nothing for memory.
    virtual void StartWriteback(int64_t offset, int64_t length) { (void)offset, (void)length; }

    // Exactly count bytes or EReadError "Stream read error".
    void ReadBuffer(void* buffer, int32_t count);
    // Exactly count bytes or EWriteError "Stream write error".
    void WriteBuffer(const void* buffer, int32_t count);

protected:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
};

// A stream over a byte vector in memory: for tests, fuzzing and small buffers.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : FBytes(std::move(bytes)) {}
    explicit TMemoryStream(std::string_view bytes) : FBytes(bytes.begin(), bytes.end()) {}

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Seek(int32_t offset, SeekOrigin origin) override;
    int32_t Size() override { return static_cast<int32_t>(FBytes.size()); }
    void SetSize(int32_t size) override;

    const std::vector<uint8_t>& Bytes() const { return FBytes; }
    void Clear() {
        FBytes.clear();
        FPosition = 0;
    }

private:
    std::vector<uint8_t> FBytes;
    int32_t FPosition = 0;
};

} // namespace quorvel

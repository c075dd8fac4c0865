// Views that a file conversion puts around its two streams so that a file
// someone else changes meanwhile cannot spoil the result.
#pragma once

#include "platform/stream.h"

#include <cstdint>
#include <functional>

namespace quorvel {

// The input as it was when the conversion began: its size stays the size then
// measured, and reads stop there, whatever is appended to the file meanwhile. So
// a container always holds exactly the bytes its record describes.
class TFixedSizeStream : public TStream {
public:
    TFixedSizeStream(TStream& inner, int32_t size) : FInner(inner), FSize(size) {}

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override { return FInner.Write(buffer, count); }
    int32_t Seek(int32_t offset, SeekOrigin origin) override;
    int32_t Size() override { return FSize; }
    void SetSize(int32_t size) override { FInner.SetSize(size); }
    void StartWriteback(int64_t offset, int64_t length) override { FInner.StartWriteback(offset, length); }

private:
    TStream& FInner;
    int32_t FSize;
};

// The output of an in-place conversion: runs a check before its first write, the
// last moment at which refusing still leaves the file as it was.
class TCheckedOutputStream : public TStream {
public:
    TCheckedOutputStream(TStream& inner, std::function<void()> beforeFirstWrite)
        : FInner(inner), FBeforeFirstWrite(std::move(beforeFirstWrite)) {}

    int32_t Read(void* buffer, int32_t count) override { return FInner.Read(buffer, count); }
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Seek(int32_t offset, SeekOrigin origin) override { return FInner.Seek(offset, origin); }
    int32_t Size() override { return FInner.Size(); }
    void SetSize(int32_t size) override;
    void StartWriteback(int64_t offset, int64_t length) override { FInner.StartWriteback(offset, length); }

private:
    void CheckOnce();

    TStream& FInner;
    std::function<void()> FBeforeFirstWrite;
};

} // namespace quorvel

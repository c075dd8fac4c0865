// Starts the writeback of what a conversion has written, a stretch at a time,
// so the flush before the rename finds little left to wait for.
#pragma once

#include "platform/stream.h"

#include <cstdint>

namespace quorvel {

class TWriteback {
public:
    // From dest's present position on.
    explicit TWriteback(TStream& dest) : FDest(dest), FStart(dest.Position()) {}

    void Written(int32_t count) {
        FPending += count;
        if (FPending < kStretch)
            return;
        FDest.StartWriteback(FStart, FPending);
        FStart += FPending;
        FPending = 0;
    }

private:
    static constexpr int64_t kStretch = 1 << 20;

    TStream& FDest;
    int64_t FStart;
    int64_t FPending = 0;
};

} // namespace quorvel

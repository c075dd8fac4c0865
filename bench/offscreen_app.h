// The one QApplication of the benchmark program, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise; made on first use.
#pragma once

class QApplication;

namespace quorvel::bench {

QApplication& OffscreenApp();

} // namespace quorvel::bench

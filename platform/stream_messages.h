// The file layer's own messages, shown to the user as they stand.
#pragma once

namespace quorvel {

inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";
inline constexpr const char* SFOpenError = "Cannot open file %s";
inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SSeekError = "Stream seek error";
inline constexpr const char* SFileTooLarge = "File %s is too large";
inline constexpr const char* SFlushError = "Cannot flush file %s";
inline constexpr const char* SModeError = "Cannot set the mode of file %s";

} // namespace quorvel

// The messages only the container component raises (UTF-8); those of the file
// streams it works through are in platform/stream_messages.h.
#pragma once

namespace quorvel {

inline constexpr const char* SFolderFlushError = "Cannot flush folder %s";
inline constexpr const char* SFileChanged = "File %s changed during conversion";
inline constexpr const char* SWeakKey = "Das Kennwort wurde als \"unsicher\" bewertet und abgelehnt.";
inline constexpr const char* SRenameError = "Datei %s kann nicht umbenannt werden";
inline constexpr const char* SDeleteError = "Datei %s kann nicht gelöscht werden";

// The command-line tools' words for a container they refuse.
inline constexpr const char* SNotAContainer = "not a container, or written with another keyword";
inline constexpr const char* SDamaged = "damaged (its size does not match)";

} // namespace quorvel

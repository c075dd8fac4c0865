// The container component's own messages (UTF-8), beside the file layer's.
#pragma once

namespace quorvel {

inline constexpr const char* SWeakKey = "Das Kennwort wurde als \"unsicher\" bewertet und abgelehnt.";
inline constexpr const char* SRenameError = "Datei %s kann nicht umbenannt werden";
inline constexpr const char* SDeleteError = "Datei %s kann nicht gelöscht werden";

} // namespace quorvel

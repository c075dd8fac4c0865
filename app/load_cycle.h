// Loading a language pair's list: the plain list exists on disk only while it is
// being read into the list view.
#pragma once

#include "text/language_pairs.h"

namespace quorvel {

class TBFH;
class TMemo;

// Restores the pair's container to its text file, reads that file into list and
// encrypts it again at once; on the first use of a pair the text file is turned
// into a container beforehand. What an interrupted load left beside the container
// goes; a list of the user's found there is the one loaded, and the container is
// set aside, still encrypted, under a free name. Stops at the first exception,
// which it passes on; what was done until then stays done (the next load of the
// pair recovers).
void LoadPairList(TBFH& bfh, TMemo& list, const LanguagePair& pair);

} // namespace quorvel

#include "app/load_cycle.h"

#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "platform/filenames.h"

#include <string>

namespace quorvel {

void LoadPairList(TBFH& bfh, TMemo& list, const LanguagePair& pair) {
    const std::string container(pair.Container);
    const std::string textFile(pair.TextFile);

    // No container yet: first use of the pair, or a load that stopped after the
    // container had been restored. Either way the text file is the list.
    if (!FileExists(container))
        bfh.EncryptFile(textFile);

    // A rejected container is left in place and not reported here: the next step
    // then fails to open the text file, unless one is lying there already.
    bfh.DecryptFile(container);

    list.LoadFromFile(textFile);

    bfh.EncryptFile(textFile);
}

} // namespace quorvel

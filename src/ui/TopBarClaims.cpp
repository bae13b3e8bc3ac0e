#include "src/ui/TopBarClaims.h"

// The top bar's display options come with the top bar; until then a claim changes nothing
// and its id is 0.
int AddTopBarClaim(TopBarClaim) { return 0; }

void RemoveTopBarClaim(int) {}

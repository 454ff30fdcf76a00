// Registers the avatars, the medals, the board indicators and the promotion sparkle.
#include <string>

#include "assets/asset_registry.h"
#include "assets/avatar_images.h"
#include "assets/ui_pictures.h"

namespace chessroom::assets {

// Fills the image and mesh tables of AssetMakers with functions that produce the avatars, medals,
// board indicators and sparkle, storing the makers under string keys without calling them here.
void registerPictureAssets(AssetMakers& makers) {
    for (int i = 0; i < kAvatarCount; ++i) {
        // The index is captured by value because the loop variable is gone by the time the maker
        // runs. Avatar 0 gets the key "Avatars/0".
        makers.images["Avatars/" + std::to_string(i)] = [i] { return makeAvatar(i); };
    }
    makers.images["tgHSMedals/medalGold"] = [] { return makeMedal(MedalKind::Gold); };
    makers.images["tgHSMedals/medalSilver"] = [] { return makeMedal(MedalKind::Silver); };
    makers.images["tgHSMedals/medalBronze"] = [] { return makeMedal(MedalKind::Bronze); };
    makers.images["Indicators/blue"] = [] { return makeIndicator(IndicatorKind::Blue); };
    makers.images["Indicators/green"] = [] { return makeIndicator(IndicatorKind::Green); };
    makers.images["Indicators/red"] = [] { return makeIndicator(IndicatorKind::Red); };
    makers.images["Indicators/checkLine"] = makeCheckLine;
    makers.images["Indicators/checkRing"] = makeCheckRing;
    makers.images["Particles/sparkle"] = makeSparkle;
    // Meshes have their own table, so "Indicators/checkLine" and "Particles/sparkle" can name a
    // picture and a mesh alike.
    makers.meshes["Indicators/disc"] = makeIndicatorDisc;
    makers.meshes["Indicators/checkLine"] = makeCheckLineQuad;
    makers.meshes["Particles/sparkle"] = makeSparkleMesh;
}

}  // namespace chessroom::assets

#pragma once
// The timed events' pictures: the Event-tab banner of each event kind, one chapter banner per
// chapter of each kind, the text border under a chapter's texts and the preview overlay's
// frost. They are what the event screens show when the documents name no picture to fetch.

#include "tools/assetgen/Character.h"
#include "tools/assetgen/Sprites.h"

namespace art {

/// The number of chapter banners painted per event kind; chapters past it reuse them in turn.
constexpr int kEventChapterBanners = 4;

/// Paints them all into `sink`, in the "Events" collection.
void PaintEventArt(const SpriteSink& sink);

/// The picture of an inbox note about a hero: the hero at rest on a hillside under a sky of
/// `seed`'s colours, as "Images/Store"/`name`, in the proportions of the note's picture box.
void PaintHeroBanner(const SpriteSink& sink, const Rig& rig, const std::string& name, unsigned seed);

}  // namespace art

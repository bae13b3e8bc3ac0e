/*
 * Passes clipboard writes and reads straight to the engine, holding no state.
 */
#include "src/foundation/EditorBoard.h"

#include "engine/platform/Clipboard.h"

void EditorBoard::SetText(const std::string& str) { engine::Clipboard::SetText(str); }

std::string EditorBoard::GetText() { return engine::Clipboard::GetText(); }

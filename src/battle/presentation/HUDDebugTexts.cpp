/*
 * Each read-out deactivates its own object, which hides the label there.
 */
#include "src/battle/presentation/HUDDebugTexts.h"

#include "engine/scene/GameObject.h"

void HUDFPS::Start() { gameObject().SetActive(false); }

void HUDServer::Start() { gameObject().SetActive(false); }

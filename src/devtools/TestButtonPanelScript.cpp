#include "src/devtools/TestButtonPanelScript.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void TestButtonPanelScript::Start() { engine::Destroy(gameObject()); }

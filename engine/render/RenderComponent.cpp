#include "engine/render/RenderComponent.h"

namespace engine {

namespace {
uint64_t nextSequence = 0;
}  // namespace

RenderComponent::RenderComponent() : sequence_(nextSequence++) {}

}  // namespace engine

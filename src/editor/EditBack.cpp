/*
 * Restores the normal physics step, which OpenEditor leaves alone, then opens the editor.
 */
#include "editor/EditBack.h"

#include "editor/EditorScenes.h"
#include "platform/Engine.h"

namespace editor {

void EditBack::Edit() {
  engine().time().fixedDeltaTime = engine::kNormalPhysicsStep;
  OpenEditor(engine());
}

TRICKSHOT_COMPONENT(EditBack);

}  // namespace editor

// The EDIT button of a test play: one tap goes back to the editor.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace editor {

class EditBack : public engine::Component {
 public:
  void Edit();
  static void Describe(engine::ClassBuilder<EditBack>& c) { c.operation("Edit", &EditBack::Edit); }
};

}  // namespace editor

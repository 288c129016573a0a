/*
 * Stores a scene document under its build index and only then asks the engine to load that index,
 * for the editor and for a level being played alike, with the time scale put back to 1.
 */
#include "editor/EditorScenes.h"

#include "editor/OwnLevel.h"
#include "platform/Engine.h"

namespace editor {


void OpenEditor(engine::Engine& engine) {
  engine.content().setSceneDocument(kEditorScene, {{"objects", Json::array({{{"template", "EditorKit"}, {"name", "Editor"}}})}},
                                    "the editor");
  engine.loadScene(kEditorScene);
  engine.time().timeScale = 1.0f;
}

void PlayLevel(engine::Engine& engine, const Level& level, const std::string& file, bool backToEditor) {
  // SceneFromLevel sets Next to 0; a test play overwrites it with the editor's index, 60.
  Json scene = SceneFromLevel(level);
  for (Json& o : scene["objects"])
    if (o.is_object() && o.value("template", "") == "LevelKit" && backToEditor)
      o["set"]["UI/WinScreen/Next:LoadLevel.LevelID"] = kEditorScene;
  if (backToEditor) scene["objects"].push_back({{"template", "EditBackButton"}, {"name", "Edit"}});
  engine.content().setSceneDocument(kOwnLevelScene, std::move(scene), file);
  engine.loadScene(kOwnLevelScene);
  engine.time().timeScale = 1.0f;
}

}  // namespace editor

// The engine: owns the objects of the running scene, the time settings and the
// main loop. One frame runs, in this order:
//   1. start components created or activated since the last frame
//   2. physics steps as scaled time allows: physics-step hooks, Box2D step,
//      trigger and contact events
//   3. input and button bindings
//   4. frame hooks
//   5. timed routines that are due
//   6. drawing (window mode only)
//   7. end of frame: destroy requested objects, then switch scene if asked
// Headless and window mode run the same loop; only the clock and steps 3 and 6 differ.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Registry.h"
#include "platform/Routine.h"

namespace engine {

class Physics;
class Audio;
class AdService;

// The physics step length the game runs at outside slow motion, in scaled seconds.
inline constexpr float kNormalPhysicsStep = 0.02f;

// Engine-wide time settings; components read and write them, the last writer
// wins and a scene load resets none of them.
struct TimeSettings {
  float timeScale = 1.0f;
  float fixedDeltaTime = kNormalPhysicsStep;  // physics step length, scaled seconds
  float deltaTime = 0.0f;        // scaled time of the current frame
  float unscaledDeltaTime = 0.0f;
  int targetFrameRate = 60;
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double physicsTime = 0.0;   // scaled seconds simulated by physics steps
};

constexpr double kMaxFrameTime = 1.0 / 3.0;  // a stall cannot cause a spiral of steps

struct EngineOptions {
  std::string contentFolder;  // empty: no content (tests add what they need)
  bool headless = true;
  uint32_t seed = 12345;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Reads a content folder, its errors into the log, when the options named
  // none; once, before the first scene.
  void loadContent(const std::string& folder);
  // Takes content read elsewhere (its errors are the caller's to report).
  void useContent(Content content);
  Content& content() { return content_; }
  const Content& content() const { return content_; }
  TimeSettings& time() { return time_; }
  const TimeSettings& time() const { return time_; }
  Physics& physics() { return *physics_; }
  Audio& audio() { return *audio_; }
  AdService* ads() { return ads_.get(); }
  void setAds(std::unique_ptr<AdService> ads);
  bool headless() const { return options_.headless; }
  uint64_t frameCount() const { return frame_; }
  int physicsStepsRun() const { return physicsSteps_; }

  // ---- drawing between physics steps
  // On, objects keep what each physics step moved them by, so that a frame
  // drawn between two steps shows them in between (Object::drawnPosition).
  // On in a window; headless runs draw nothing and leave it off (tests may not).
  void keepStepMotion(bool on) { keepStepMotion_ = on; }
  bool keepsStepMotion() const { return keepStepMotion_; }
  // How far this frame's time lies from the last physics step toward the
  // next one, 0 to 1; the same for the whole frame.
  float stepFraction() const;
  // The number of the physics step running now; 0 between steps or when
  // step motion is not kept.
  int runningStep() const { return runningStep_; }

  // Uniform random float in the closed range [min, max]; deterministic per seed.
  float random(float min, float max);
  void reseed(uint32_t seed) { rng_.seed(seed); }

  // ---- objects
  Object& createObject(const std::string& name, Object* parent = nullptr);
  Object* get(ObjectId id) const {  // nullptr once the object is gone; inline, as every handle asks
    if (id.empty() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
  }
  // Path of names from the scene root joined by "/"; nullptr when none.
  Object* find(const std::string& path) const;
  std::vector<Object*> roots() const;
  // Every live object, parents before children.
  std::vector<Object*> allObjects() const;
  // Spawns a template as a new top-level object; empty handle when the template is empty.
  ObjectRef spawn(const TemplateRef& t, Vec3 position, float rotationDegrees);
  void requestDestroy(Object& o);

  template <class T> std::vector<T*> findAll() const {  // on active objects only
    std::vector<T*> out;
    for (Object* o : allObjects())
      if (o->active())
        for (auto& c : o->components())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T> T* findFirst() const {
    auto all = findAll<T>();
    return all.empty() ? nullptr : all.front();
  }

  // ---- scenes
  // Asks for a scene by build index; it is switched at the end of the frame.
  void loadScene(int buildIndex);
  // A scene asked for with loadScene, switched at the end of this frame.
  bool sceneRequested() const { return sceneRequest_.has_value(); }
  // Loads at once (between frames). Returns false and logs the errors.
  bool loadSceneNow(int buildIndex);
  // Replaces the scene with a JSON document (tests and tools); errors are returned.
  bool loadSceneJson(const Json& scene, const std::string& file, std::vector<std::string>* errors = nullptr);
  int activeSceneIndex() const { return sceneIndex_; }
  void unloadScene();

  // ---- the loop
  // One frame of `realSeconds` of wall-clock time (capped).
  void runFrame(double realSeconds);
  // Headless: one frame of 1 / target frame rate.
  void runFrame();
  void runFrames(int n);
  // Step 3 and step 6 of the frame; set by the window front end.
  std::function<void()> onInput;
  std::function<void()> onDraw;
  // Run at the very end of every frame (after the scene switch), and once when
  // the engine shuts down (the game quits).
  std::vector<std::function<void()>> endOfFrameHooks;
  std::vector<std::function<void()>> shutdownHooks;

  // ---- routines
  void startRoutine(Component& owner, Routine routine);
  size_t routineCount() const { return routines_.size(); }

  // ---- called by Object
  void activeChanged(Object& o, bool wasActive);
  void parentChanged(Object& o);  // keeps the list of top-level objects
  void componentAdded(Object& o, Component& c);
  void movedInStep(Object& o) { movedInStep_.push_back(o.id()); }
  uint64_t componentsAdded() const { return componentsAdded_; }  // ever, in every object

 private:
  friend class SceneLoader;
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 0;
  };
  struct RunningRoutine {
    uint64_t serial;  // start order; the list stays sorted by it
    ObjectId owner;
    Routine::Handle handle;
    double wakeAt = 0;       // scaled time
    uint64_t wakeFrame = 0;  // frame count
  };

  void startPending();
  void physicsSteps(double scaledSeconds);
  void keepPlacesAfterStep();
  void frameHooks();
  void runRoutines();
  void endOfFrame();
  void destroyNow(Object& o);
  void compactRoots();
  void queueStart(Object& o);
  void resume(RunningRoutine& r);
  void notifyCreated(Object& root);
  // Started components of active objects, in scene order, that override the
  // physics-step or the frame hook. Built again only after a change that
  // decides who belongs (a start, an activation, a new parent, a destruction).
  struct LiveComponents {
    std::vector<Component*> physicsStep, frame;
  };
  const LiveComponents& liveComponents();
  void liveChanged() { liveKnown_ = false; }
  std::vector<RunningRoutine>::iterator findRoutine(uint64_t serial);
  void endRoutine(std::vector<RunningRoutine>::iterator it);

  EngineOptions options_;
  Content content_;
  TimeSettings time_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<AdService> ads_;
  std::mt19937 rng_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ObjectId> rootOrder_;
  std::vector<ObjectId> pendingStart_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<RunningRoutine> routines_;
  uint64_t nextRoutine_ = 0;
  LiveComponents live_;
  bool liveKnown_ = false;
  std::optional<int> sceneRequest_;
  int sceneIndex_ = -1;
  uint64_t frame_ = 0;
  int physicsSteps_ = 0;
  bool keepStepMotion_ = false;
  int runningStep_ = 0;
  std::vector<ObjectId> movedInStep_;  // by the step running: their places at its end are kept
  uint64_t componentsAdded_ = 0;
  double physicsAccumulator_ = 0;
};

template <class T> T& Object::add() {
  return *static_cast<T*>(addComponent(Registry::Get().nameOf(typeid(T))));
}

}  // namespace engine

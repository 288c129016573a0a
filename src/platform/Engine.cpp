/*
 * Keeps the tree of objects in numbered slots and runs it frame by frame. runFrame() advances the
 * clocks, then starts new components, steps physics, takes input, calls frame hooks, resumes
 * routines and draws; destroying objects and changing the scene wait for the end of the frame.
 * Hooks may create, deactivate or ask to destroy objects at almost any point, so pending work is
 * stored as ids or serial numbers and looked up again before use. Lists that hooks can add to are
 * swapped out or copied before they are walked.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/AdService.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SceneLoader.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<Audio>()),
      rng_(options_.seed) {
  slots_.push_back({});  // index 0 is never used, so a zero id is always empty
  // Places before and after a step are recorded only with a window; a headless run skips that
  // work.
  keepStepMotion_ = !options_.headless;
  // loadContent() configures the layers itself through useContent(), so the direct call is needed
  // only without a folder.
  if (!options_.contentFolder.empty()) loadContent(options_.contentFolder);
  else physics_->configureLayers();
}

void Engine::loadContent(const std::string& folder) {
  Content read;
  read.loadFolder(folder);
  // Errors are logged, yet whatever could be read is still put to use.
  for (const auto& e : read.errors()) Log::Write(e);
  useContent(std::move(read));
}

void Engine::useContent(Content content) {
  content_ = std::move(content);
  physics_->configureLayers();
}

Engine::~Engine() {
  // The shutdown hooks run while the scene still exists; routines go last, once unloading has
  // removed those of the destroyed objects.
  for (auto& hook : shutdownHooks) hook();
  unloadScene();
  for (auto& r : routines_) r.handle.destroy();
}

void Engine::setAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }

float Engine::random(float min, float max) {
  // Bounds given in reverse are swapped: random(5, 2) draws from 2 to 5.
  if (max < min) std::swap(min, max);
  // Closed range: draw on [0, 1] inclusive.
  double u = static_cast<double>(rng_() - rng_.min()) / static_cast<double>(rng_.max() - rng_.min());
  return static_cast<float>(min + (max - min) * u);
}

// ---------------------------------------------------------------- objects

Object& Engine::createObject(const std::string& name, Object* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  // The generation moves on both here and in destroyNow(), skipping 0 when it wraps. An object
  // made at generation 5 leaves 6 behind when destroyed and the next in that slot gets 7, so an
  // old id does not match the new object.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  ObjectId id{index, slot.generation};
  slot.object = std::make_unique<Object>(*this, id, name);
  Object& o = *slot.object;
  if (parent) {
    o.parent_ = parent->id_;
    o.activeInScene_ = parent->activeInScene_;
    parent->children_.push_back(id);
  } else {
    rootOrder_.push_back(id);
  }
  return o;
}

std::vector<Object*> Engine::roots() const {
  std::vector<Object*> out;
  for (ObjectId id : rootOrder_)
    if (Object* o = get(id); o && o->parent_.empty()) out.push_back(o);
  return out;
}

namespace {
void Collect(const Engine& e, Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (ObjectId id : o->children())
    if (Object* c = e.get(id)) Collect(e, c, out);
}
}  // namespace

std::vector<Object*> Engine::allObjects() const {
  std::vector<Object*> out;
  for (Object* r : roots()) Collect(*this, r, out);
  return out;
}

// Walks the path one name at a time: "Canvas/Fire" takes the first root called "Canvas", then its
// child "Fire". An empty path or a missing part gives nullptr.
Object* Engine::find(const std::string& path) const {
  if (path.empty()) return nullptr;
  size_t start = 0;
  Object* current = nullptr;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Object* next = nullptr;
    if (!current) {
      for (ObjectId id : rootOrder_)
        if (Object* r = get(id); r && r->parent_.empty() && r->name() == part) {
          next = r;
          break;
        }
    } else {
      next = current->child(part);
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

ObjectRef Engine::spawn(const TemplateRef& t, Vec3 position, float rotationDegrees) {
  if (!t) return {};
  SceneLoader loader(*this);
  Object* o = loader.instantiate(t, position, rotationDegrees);
  if (!o) {
    for (const auto& e : loader.errors()) Log::Write(e);
    return {};
  }
  return o->ref();
}

void Engine::requestDestroy(Object& o) {
  // The flag keeps an object from being listed twice. It stays in place for the rest of the frame,
  // until endOfFrame() destroys it.
  if (o.destroyRequested_) return;
  o.destroyRequested_ = true;
  pendingDestroy_.push_back(o.id_);
}

void Engine::queueStart(Object& o) {
  // startPending() clears this flag, after which the object can be queued again, for instance for
  // a component added later.
  if (o.startQueued_) return;
  o.startQueued_ = true;
  pendingStart_.push_back(o.id_);
}

void Engine::componentAdded(Object& o, Component& c) {
  ++componentsAdded_;
  queueStart(o);
  // While a scene or template is loading, created() is held back for notifyCreated(). An inactive
  // object gets it on activation.
  if (!SceneLoader::Loading(*this) && o.active() && !c.createdCalled_) {
    c.createdCalled_ = true;
    c.created();
  }
}

void Engine::notifyCreated(Object& root) {
  // Parents first, so a component can rely on its parent's being created.
  std::vector<Object*> objs;
  Collect(*this, &root, objs);
  for (Object* o : objs) {
    if (!o->active()) continue;
    // The size is read afresh each round because created() may add components. The flag is set
    // before the call, so a nested pass over the same object does not call it again.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.createdCalled_) {
        c.createdCalled_ = true;
        c.created();
      }
    }
  }
}

void Engine::activeChanged(Object& o, bool wasActive) {
  liveChanged();
  bool now = o.active();
  // Physics learns of the change before any created() runs.
  physics_->objectActiveChanged(o);
  if (now && !wasActive) {
    notifyCreated(o);
    std::vector<Object*> objs;
    Collect(*this, &o, objs);
    // Queuing the whole subtree is harmless for components already started, as startPending()
    // skips them.
    for (Object* x : objs) queueStart(*x);
  }
}

void Engine::parentChanged(Object& o) {
  liveChanged();  // scene order changed
  // Keeps rootOrder_ in line with the parent links: an object that loses its parent goes to the
  // end of the list, one that gains a parent leaves it.
  bool listed = std::find(rootOrder_.begin(), rootOrder_.end(), o.id_) != rootOrder_.end();
  if (o.parent_.empty() && !listed) rootOrder_.push_back(o.id_);
  if (!o.parent_.empty() && listed) std::erase(rootOrder_, o.id_);
}

void Engine::destroyNow(Object& o) {
  // Children first, then the object itself.
  std::vector<ObjectId> kids = o.children_;
  // Walks a copy, because each destroyed child erases itself from this object's children_ below.
  for (ObjectId id : kids)
    if (Object* c = get(id)) destroyNow(*c);
  physics_->objectDestroyed(o);
  // The count spares a search through all routines for the usual object without one. Routine
  // frames are destroyed here while their owner still exists.
  if (o.routineCount_ > 0)
    std::erase_if(routines_, [&](RunningRoutine& r) {
      if (!(r.owner == o.id_)) return false;
      r.handle.destroy();
      return true;
    });
  liveChanged();
  if (Object* p = o.parent()) std::erase(p->children_, o.id_);
  // A top-level object leaves its id in rootOrder_ for compactRoots() to drop.
  Slot& s = slots_[o.id_.index];
  // The object is taken out, the generation moved on and the slot freed before the destructor
  // runs. Code called from a destructor thus finds the slot empty, and s is not used after that
  // point, when slots_ might have grown.
  std::unique_ptr<Object> dying = std::move(s.object);
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  freeSlots_.push_back(o.id_.index);
  dying.reset();
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(int buildIndex) { sceneRequest_ = buildIndex; }

void Engine::compactRoots() {
  std::erase_if(rootOrder_, [this](ObjectId id) { return get(id) == nullptr; });
}

void Engine::unloadScene() {
  physics_->clear();  // first, so an unload sends no trigger-leave events
  for (Object* r : roots()) destroyNow(*r);
  compactRoots();
  pendingStart_.clear();
  pendingDestroy_.clear();
}

bool Engine::loadSceneNow(int buildIndex) {
  auto path = content_.scenePath(buildIndex);
  if (!path) {
    Log::Write("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  std::string error;
  std::optional<Json> read;
  // A document held in memory goes before the file. Otherwise json points into read, which
  // therefore has to live until the load is over.
  const Json* json = content_.sceneDocument(buildIndex);
  if (!json) {
    read = ReadJsonFile(content_.folder() + "/" + *path, error);
    if (!read) {
      Log::Write(error);
      return false;
    }
    json = &*read;
  }
  std::vector<std::string> errors;
  if (!loadSceneJson(*json, *path, &errors)) {
    for (const auto& e : errors) Log::Write(e);
    return false;
  }
  // Set after loadSceneJson(), which resets the index to -1 for scenes that have none.
  sceneIndex_ = buildIndex;
  physicsAccumulator_ = 0;  // a scene starts on a whole physics step, whatever came before
  return true;
}

bool Engine::loadSceneJson(const Json& scene, const std::string& file, std::vector<std::string>* errors) {
  // Built beside the running scene, which goes only once the new one has
  // loaded without errors: a broken scene leaves the running one alone.
  std::vector<Object*> previous = roots();
  SceneLoader loader(*this);
  if (!loader.loadScene(scene, file, /*notify=*/false)) {
    if (errors) *errors = loader.errors();
    // The running scene stays; only ids of objects from the failed build that no longer exist are
    // dropped.
    compactRoots();
    std::erase_if(pendingStart_, [this](ObjectId id) { return !get(id); });
    return false;
  }
  physics_->clear();  // first, so an unload sends no trigger-leave events
  for (Object* r : previous) destroyNow(*r);
  compactRoots();
  // Filtered rather than cleared, since the new scene's objects queued themselves while being
  // built.
  std::erase_if(pendingStart_, [this](ObjectId id) { return !get(id); });
  pendingDestroy_.clear();
  // Comes after the old scene is gone, so created() does not find its objects, and after the
  // clearing of pendingDestroy_, so a destroy asked for in created() is kept.
  for (Object* r : loader.builtRoots()) notifyCreated(*r);
  sceneIndex_ = -1;
  return true;
}

// ---------------------------------------------------------------- the loop

void Engine::runFrame() { runFrame(1.0 / std::max(1, time_.targetFrameRate)); }

void Engine::runFrames(int n) {
  for (int i = 0; i < n; ++i) runFrame();
}

const Engine::LiveComponents& Engine::liveComponents() {
  // The lists are rebuilt only after a change in the scene. They follow scene order, parents
  // before children, and hold only started components that override the hook.
  if (liveKnown_) return live_;
  live_.physicsStep.clear();
  live_.frame.clear();
  // Below an inactive object nothing is active.
  auto visit = [this](auto& self, Object& o) -> void {
    if (!o.active()) return;
    for (auto& c : o.components_) {
      if (!c->startCalled_) continue;
      if (c->hooks_ & kPhysicsStepHook) live_.physicsStep.push_back(c.get());
      if (c->hooks_ & kFrameHook) live_.frame.push_back(c.get());
    }
    for (ObjectId id : o.children_)
      if (Object* child = get(id)) self(self, *child);
  };
  for (ObjectId id : rootOrder_)
    if (Object* r = get(id); r && r->parent_.empty()) visit(visit, *r);
  liveKnown_ = true;
  return live_;
}

void Engine::startPending() {
  // Starting may create or activate more objects; those start next frame.
  std::vector<ObjectId> pending;
  // Swapping empties the queue, so objects queued by the hooks below land in the next frame's
  // list.
  pending.swap(pendingStart_);
  for (ObjectId id : pending) {
    Object* o = get(id);
    if (!o) continue;
    // Cleared before the active check, or an object skipped as inactive could not be queued again.
    o->startQueued_ = false;
    if (!o->active()) continue;  // activating it queues it again
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.startCalled_) continue;
      if (!c.createdCalled_) {
        c.createdCalled_ = true;
        c.created();
      }
      c.startCalled_ = true;
      // A started component now belongs in the live lists, which have to be rebuilt before their
      // next use.
      liveChanged();
      c.start();
      // start() may have led to the object's destruction, after which o must not be touched.
      if (!get(id)) break;
    }
  }
}

void Engine::physicsSteps(double scaledSeconds) {
  // Time left over is carried to the next frame: with steps of 0.02 s, a frame of 0.05 s runs two
  // steps and keeps 0.01 s.
  physicsAccumulator_ += scaledSeconds;
  // The step length and the time scale are read every step: a handler may
  // change them mid-frame. At time scale 0 nothing steps, even when a shorter
  // step length would fit into the time still owed from before the pause.
  constexpr double kEpsilon = 1e-7;
  while (time_.timeScale > 0 && time_.fixedDeltaTime > 0 &&
         physicsAccumulator_ + kEpsilon >= time_.fixedDeltaTime) {
    double step = time_.fixedDeltaTime;
    physicsAccumulator_ -= step;
    // Numbered from 1, so that 0 can mean that no step is being recorded.
    if (keepStepMotion_) runningStep_ = physicsSteps_ + 1;
    // Handlers may change who belongs; the list as it stood at the start of this step runs.
    const std::vector<Component*>& hooked = liveComponents().physicsStep;
    for (size_t i = 0, n = hooked.size(); i < n; ++i) {
      Component* c = hooked[i];
      // A hook earlier in this loop may have deactivated an object still on the list, so each one
      // is checked just before its call.
      if (c->object_ && get(c->object_->id_) && c->object_->active()) c->physicsStep();
    }
    physics_->step(static_cast<float>(step));
    time_.physicsTime += step;
    ++physicsSteps_;
    if (runningStep_ != 0) keepPlacesAfterStep();
  }
}

void Engine::keepPlacesAfterStep() {
  for (ObjectId id : movedInStep_)
    if (Object* o = get(id); o && o->motion_.step == runningStep_) {
      o->motion_.after = o->position();
      o->motion_.afterRotation = o->rotation();
    }
  movedInStep_.clear();
  runningStep_ = 0;
}

float Engine::stepFraction() const {
  if (!(time_.fixedDeltaTime > 0)) return 1;
  // The share of a step already waiting in the accumulator: 0.005 s of a 0.02 s step gives 0.25.
  // The tolerance in physicsSteps() can leave it a hair below zero, hence the clamp.
  return static_cast<float>(std::clamp(physicsAccumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
}

void Engine::frameHooks() {
  const std::vector<Component*>& hooked = liveComponents().frame;
  for (size_t i = 0, n = hooked.size(); i < n; ++i) {
    Component* c = hooked[i];
    if (get(c->object_->id_) && c->object_->active()) c->frame();
  }
}

void Engine::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  ++owner.object().routineCount_;
  // Serials only grow and new routines go to the back, so routines_ stays sorted by serial, which
  // the binary search in findRoutine() depends on. The zeros are placeholders until resume() sets
  // the wait.
  routines_.push_back({nextRoutine_++, owner.object().id_, h, 0, 0});
  resume(routines_.back());
}

std::vector<Engine::RunningRoutine>::iterator Engine::findRoutine(uint64_t serial) {
  auto it = std::lower_bound(routines_.begin(), routines_.end(), serial,
                             [](const RunningRoutine& r, uint64_t s) { return r.serial < s; });
  return it != routines_.end() && it->serial == serial ? it : routines_.end();
}

void Engine::endRoutine(std::vector<RunningRoutine>::iterator it) {
  if (Object* o = get(it->owner)) --o->routineCount_;
  it->handle.destroy();
  routines_.erase(it);
}

void Engine::resume(RunningRoutine& r) {
  // The routine may start other routines, which may move `r`; work on a copy.
  Routine::Handle h = r.handle;
  uint64_t serial = r.serial;
  h.resume();
  auto it = findRoutine(serial);
  // A routine no longer listed has had its handle destroyed, so this check must come before h is
  // looked at again.
  if (it == routines_.end()) return;
  if (h.done()) {
    endRoutine(it);
    return;
  }
  auto& p = h.promise();
  // Seconds count in scaled time from now: a wait of 0.5 at time 2.0 wakes at 2.5. For a wait of
  // one frame, wakeAt is -1, the mark runRoutines() tells the two kinds apart by.
  if (p.wait == Routine::promise_type::Wait::Seconds)
    it->wakeAt = time_.time + p.seconds;
  else
    it->wakeAt = -1, it->wakeFrame = frame_ + 1;
}

void Engine::runRoutines() {
  // Resume only routines due now; ones started during this pass wait their turn.
  // Scaled time is a sum of frame times, so it may fall a hair short of a wait
  // that a whole number of frames fills exactly.
  constexpr double kEpsilon = 1e-6;
  std::vector<uint64_t> due;
  for (auto& r : routines_) {
    bool frameWait = r.wakeAt < 0;
    // Frame waits go on during a pause. Waits in seconds stand still at time scale 0, except in a
    // frame whose time had already advanced before the scale was changed.
    if (frameWait ? frame_ >= r.wakeFrame
                  : (time_.timeScale > 0 || time_.deltaTime > 0) && time_.time + kEpsilon >= r.wakeAt)
      due.push_back(r.serial);
  }
  for (uint64_t serial : due) {
    auto it = findRoutine(serial);
    if (it == routines_.end()) continue;  // ended with its object meanwhile
    Object* o = get(it->owner);
    if (!o || !o->active()) continue;  // an inactive owner keeps its routine waiting
    resume(*it);
  }
}

void Engine::endOfFrame() {
  std::vector<ObjectId> doomed;
  // Destroy requests made while these objects are being destroyed go into the fresh list for the
  // next frame.
  doomed.swap(pendingDestroy_);
  for (ObjectId id : doomed)
    if (Object* o = get(id)) destroyNow(*o);
  if (!doomed.empty()) compactRoots();
  if (sceneRequest_) {
    int index = *sceneRequest_;
    // Cleared before loading, so a loadScene() call from the new scene's created() survives until
    // the end of the next frame.
    sceneRequest_.reset();
    loadSceneNow(index);
  }
  for (auto& hook : endOfFrameHooks) hook();
}

void Engine::runFrame(double realSeconds) {
  // A negative time counts as 0 and a long stall as kMaxFrameTime, which also limits how many
  // physics steps one frame has to catch up on.
  double real = std::clamp(realSeconds, 0.0, kMaxFrameTime);
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.deltaTime = static_cast<float>(real * time_.timeScale);
  time_.unscaledTime += real;
  time_.time += real * time_.timeScale;
  ++frame_;

  startPending();                                 // 1
  physicsSteps(real * time_.timeScale);           // 2
  if (ads_) ads_->update(real);                   // advert callbacks arrive with input
  if (onInput) onInput();                         // 3
  frameHooks();                                   // 4
  runRoutines();                                  // 5
  if (onDraw) onDraw();                           // 6
  endOfFrame();                                   // 7
}

}  // namespace engine

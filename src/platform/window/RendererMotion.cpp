// The renderer's part for sprites that move while drawn (SpriteMotion.h):
// breathing, blinking and hurt looks, hit-point pips, particles of effects,
// the pictures left by a defeat, and the rings of hits. All from real time.
#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/drawing/Effects.h"
#include "platform/window/Renderer.h"

namespace engine {

namespace {
constexpr float kPipPopSeconds = 0.45f;  // a lost pip swells and fades this long
constexpr int kRingCorners = 40;
}  // namespace

Renderer::Affine Renderer::Posed(const Affine& m, Vec2 scale, Vec2 pivot) {
  Affine p = m;
  p.a *= scale.x, p.b *= scale.x, p.c *= scale.y, p.d *= scale.y;
  const Vec2 shift{pivot.x * (1 - scale.x), pivot.y * (1 - scale.y)};  // keeps the pivot in place
  p.tx += m.a * shift.x + m.c * shift.y;
  p.ty += m.b * shift.x + m.d * shift.y;
  return p;
}

const SpriteShape& Renderer::named(const std::string& sprite) {
  static const SpriteShape kEmpty;
  if (!content_ || sprite.empty()) return kEmpty;
  return shapes_.get(content_->findSprite(sprite));
}

float Renderer::ageOf(ObjectId id) {
  const uint64_t key = static_cast<uint64_t>(id.index) << 32 | id.generation;
  auto [it, fresh] = born_.try_emplace(key, Born{clock_, frame_});
  it->second.frame = frame_;
  return clock_ - it->second.at;
}

void Renderer::forgetUnseen() {
  if (born_.empty()) return;
  std::erase_if(born_, [&](const auto& entry) { return entry.second.frame != frame_; });
}

void Renderer::drawMoving(const LevelItem& item, const SpriteShape& shape, const Affine& m, Color color,
                          const LevelView& level) {
  const SpriteMotion& motion = shape.motion;
  const ObjectId id = item.renderer->object().id();
  const uint32_t seed = id.index * 2654435761u ^ id.generation;
  const float age = motion.aged() ? ageOf(id) : 0;
  const MotionPose pose = PoseAt(motion, shape.size, age, clock_, seed);
  if (pose.shown && onScreen(shape, m)) {
    const Affine posed = Posed(m, pose.scale, pose.pivot);
    const Color c{color.r, color.g, color.b, color.a * pose.alpha};
    drawShape(shape, posed, c, item.at.rotation);
    if (!motion.hurt.empty() && Effects::HurtOf(id)) drawShape(named(motion.hurt), posed, c, item.at.rotation);
    if (pose.blinking) drawShape(named(motion.blink), posed, c, item.at.rotation);
  }
  if (!motion.pip.empty()) drawPips(motion, id, m, color);
  if (!motion.particles.empty()) drawParticles(motion, item, age, seed, color, level);
}

// A row of pips about the sprite's "at": full ones for the hit points left,
// then lost ones; the one just lost swells and fades over its empty place.
void Renderer::drawPips(const SpriteMotion& motion, ObjectId id, const Affine& m, Color color) {
  const Effects::Pips pips = Effects::PipsOf(id);
  if (pips.total <= 0) return;
  const SpriteShape& full = named(motion.pip);
  const SpriteShape& lost = motion.pipLost.empty() ? full : named(motion.pipLost);
  for (int i = 0; i < pips.total; ++i) {
    const float x = motion.pipsAt.x + (static_cast<float>(i) - static_cast<float>(pips.total - 1) / 2) * motion.pipSpacing;
    Affine at = m;
    const Vec2 p = m({x, motion.pipsAt.y});
    at.tx = p.x, at.ty = p.y;
    drawShape(i < pips.left ? full : lost, at, color, 0);
    if (i == pips.left && pips.sinceLoss < kPipPopSeconds) {
      const float t = pips.sinceLoss / kPipPopSeconds;
      drawShape(full, Posed(at, {1 + t, 1 + t}, {}), {color.r, color.g, color.b, color.a * (1 - t)}, 0);
    }
  }
}

void Renderer::drawParticles(const SpriteMotion& motion, const LevelItem& item, float age, uint32_t seed, Color color,
                             const LevelView& level) {
  const Vec2 scale = item.at.scale;
  uint32_t group = seed;
  for (const ParticleGroup& g : motion.particles) {
    const SpriteShape& piece = named(g.sprite);
    group = group * 747796405u + 2891336453u;  // groups of one sprite scatter apart
    for (int i = 0; i < g.count; ++i) {
      ParticlePose p;
      if (!ParticleAt(g, i, item.at.rotation, age, group, p)) continue;
      const Vec2 s{scale.x * p.scale, scale.y * p.scale};
      const Affine m = Affine::Make(level.worldToPixel(item.at.position + p.offset), level.pixelsPerUnit, p.rotation, s);
      if (onScreen(piece, m)) drawShape(piece, m, {color.r, color.g, color.b, color.a * p.alpha}, p.rotation);
    }
  }
}

// The picture of a defeated figure, turning about its feet as it falls or swelling as it pops.
void Renderer::drawDefeats(const LevelView& level) {
  for (const Effects::Remains& r : Effects::Defeats()) {
    const SpriteShape& shape = shapes_.get(r.sprite);
    DefeatPose pose;
    if (!DefeatAt(shape.motion.defeat, shape.motion.defeatSeconds, r.age, pose)) continue;
    const Vec2 feet{0, -shape.size.y / 2 * r.scale.y};
    const Vec2 centre = r.at + Rotate(feet, r.degrees) - Rotate(feet, r.degrees + pose.rotation) + pose.offset;
    const Affine m = Affine::Make(level.worldToPixel(centre), level.pixelsPerUnit, r.degrees + pose.rotation, r.scale);
    drawShape(shape, Posed(m, pose.scale, {0, -shape.size.y / 2}), {1, 1, 1, pose.alpha}, r.degrees + pose.rotation);
  }
}

void Renderer::drawRings(const LevelView& level) {
  for (const Effects::RingShown& ring : Effects::Rings()) {
    const Vec2 centre = level.worldToPixel(ring.at);
    const float radius = ring.radius * level.pixelsPerUnit;
    scratch_.resize(kRingCorners);
    for (int i = 0; i < kRingCorners; ++i) {
      const float t = 6.2831853f * static_cast<float>(i) / kRingCorners;
      scratch_[static_cast<size_t>(i)] = {centre.x + radius * std::cos(t), centre.y - radius * std::sin(t)};
    }
    const float width = std::max(1.0f, 0.14f * level.pixelsPerUnit * ring.alpha);
    batch_.strokeInside(scratch_.data(), scratch_.size(), width, {1, 0.96f, 0.7f, 0.9f * ring.alpha});
  }
}

}  // namespace engine

#include "state/Autosave.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Storage.h"
#include "state/Controller.h"
#include "state/SaveSystem.h"

namespace game {

void Autosave::Install(engine::Engine& engine) {
  Install(engine, engine.headless(), engine::BackgroundWriter::Make());
}

void Autosave::Install(engine::Engine& engine, bool waitEveryFrame, std::unique_ptr<engine::BackgroundWriter> writer) {
  if (writer_) writer_->wait();
  writer_ = std::move(writer);
  waitEveryFrame_ = waitEveryFrame;
  changed_ = false;
  installed_ = true;
  SaveSystem::RemoveLeftovers();
  // With no file there is nothing to lose: every change may be written.
  if (engine::KindOf(SaveSystem::SavePath()) == engine::PathKind::Missing) reconciled_ = true;
  // Until a component changes the record, nothing needs writing.
  if (!handedOver_) handedOver_ = std::make_shared<const PlayerData>(Controller::Snapshot());
  engine.endOfFrameHooks.push_back([] { Flush(); });
  engine.shutdownHooks.push_back([] {
    Settle();
    Uninstall();
  });
}

void Autosave::Uninstall() {
  installed_ = false;
  if (writer_) writer_->wait();
  writer_.reset();
}

void Autosave::HandOver() {
  changed_ = false;
  auto data = std::make_shared<const PlayerData>(Controller::Snapshot());
  handedOver_ = data;
  writer_->post([data](std::vector<std::string>& log) {
    lastWriteFailed_ = !SaveSystem::Write(*data, [&log](const std::string& line) { log.push_back(line); });
  });
}

void Autosave::Flush() {
  if (!installed_) return;
  writer_->deliverLog();
  if (held_) return;
  // Before the first read a reload replaces the record anyway.
  if (reconciled_ && (changed_ || !Controller::Holds(*handedOver_))) {
    // A copy still waiting for the writer would only be replaced before it is
    // written: the record goes once the writer has taken that one.
    changed_ = writer_->hasWaiting();
    if (!changed_) HandOver();
  }
  if (waitEveryFrame_) Wait();
}

bool Autosave::Save() {
  if (held_) return true;
  if (!installed_) return SaveSystem::Write(Controller::Snapshot());
  reconciled_ = true;
  HandOver();
  if (waitEveryFrame_) Wait();
  return !waitEveryFrame_ || !lastWriteFailed_;
}

bool Autosave::Settle() {
  if (!installed_ || held_) return true;
  Wait();
  if (!reconciled_) return true;
  if (lastWriteFailed_ || !Controller::Holds(*handedOver_)) {
    HandOver();
    Wait();
  }
  return !lastWriteFailed_;
}

void Autosave::Wait() {
  if (installed_) writer_->wait();
}

void Autosave::Read(const PlayerData& data) {
  reconciled_ = true;
  changed_ = false;
  handedOver_ = std::make_shared<const PlayerData>(data);
  lastWriteFailed_ = false;
}

void Autosave::NothingRead() { reconciled_ = true; }

}  // namespace game

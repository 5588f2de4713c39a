/*
 * Holds work back while tracked streams are alive and lets it through one item per idle turn once
 * none are, or once patience has run out. The shared State counts streams in flight through a weak
 * reference on each stream, queues work in order, and owns at most one idle source and one
 * timeout. Callbacks hold only weak pointers to State, so a source that outlives every copy does
 * nothing.
 */
#include "answer_traffic.h"

#include <deque>
#include <utility>

namespace bulutkus::gtk {

struct AnswerTraffic::State : std::enable_shared_from_this<State> {
  std::chrono::milliseconds patience;
  int in_flight = 0;
  std::deque<std::function<void()>> waiting;
  guint next = 0;      // the idle source that runs the next waiting work
  guint give_up = 0;   // the timer after which waiting work runs anyway
  // Set when patience runs out; lets queued work through even with streams in flight, until the
  // queue empties.
  bool impatient = false;

  ~State() {
    if (next != 0) g_source_remove(next);
    if (give_up != 0) g_source_remove(give_up);
  }

  bool Quiet() const { return in_flight == 0 || impatient; }

  // One piece of waiting work per turn of the loop, so that requests arriving meanwhile are
  // answered (and read) before the next one.
  void ScheduleNext() {
    if (next != 0 || waiting.empty() || !Quiet()) return;
    // A heap weak pointer, freed by the destroy notify whether the source ran or was removed.
    auto* keep = new std::weak_ptr<State>(weak_from_this());
    next = g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer data) -> gboolean {
      std::shared_ptr<State> self = static_cast<std::weak_ptr<State>*>(data)->lock();
      if (!self) return G_SOURCE_REMOVE;
      self->next = 0;
      // Checked again because streams may have been tracked since the source was added.
      if (!self->Quiet() || self->waiting.empty()) return G_SOURCE_REMOVE;
      std::function<void()> work = std::move(self->waiting.front());
      self->waiting.pop_front();
      // Emptying the queue ends the impatient spell and cancels the timer, so later work waits a
      // full patience again.
      if (self->waiting.empty()) self->Relax();
      work();
      self->ScheduleNext();
      return G_SOURCE_REMOVE;
    }, keep, [](gpointer data) { delete static_cast<std::weak_ptr<State>*>(data); });
  }

  void WaitAtMostPatience() {
    if (give_up != 0) return;
    auto* keep = new std::weak_ptr<State>(weak_from_this());
    give_up = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(patience.count()), [](gpointer data) -> gboolean {
      if (std::shared_ptr<State> self = static_cast<std::weak_ptr<State>*>(data)->lock()) {
        self->give_up = 0;
        self->impatient = true;
        self->ScheduleNext();
      }
      return G_SOURCE_REMOVE;
    }, keep, [](gpointer data) { delete static_cast<std::weak_ptr<State>*>(data); });
  }

  void Relax() {
    impatient = false;
    if (give_up != 0) g_source_remove(std::exchange(give_up, 0));
  }
};

AnswerTraffic::AnswerTraffic(std::chrono::milliseconds patience) : state_(std::make_shared<State>()) {
  state_->patience = patience;
}

void AnswerTraffic::Track(GInputStream* stream) const {
  ++state_->in_flight;
  g_object_weak_ref(G_OBJECT(stream), [](gpointer data, GObject*) {
    auto* keep = static_cast<std::weak_ptr<State>*>(data);
    if (std::shared_ptr<State> self = keep->lock()) {
      --self->in_flight;
      self->ScheduleNext();
    }
    delete keep;
  }, new std::weak_ptr<State>(state_));
}

void AnswerTraffic::Run(std::function<void()> work) const {
  // Even with nothing in flight, new work goes behind work already queued, keeping the order.
  if (state_->waiting.empty() && state_->in_flight == 0) {
    work();
    return;
  }
  state_->waiting.push_back(std::move(work));
  state_->WaitAtMostPatience();
  state_->ScheduleNext();
}

}  // namespace bulutkus::gtk

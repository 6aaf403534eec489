// Controllers and their change links: how a component (an image list, a face controller) tells
// the controls that depend on it that it changed.
//
// A dependent owns a TLUXChangeLink, sets its OnChange and registers it with the controller.
// Every change of the controller (outside updates and loading) fires the controller's own
// OnChange first and then each registered link's OnChange, in registration order, with the
// controller as sender. Either side may go first: a link that is freed unregisters itself, and
// a controller that is freed lets go of every link still registered (their Sender becomes
// nullptr), so neither keeps a stale reference.
#pragma once

#include <vector>

#include "controls/lux_roots.h"

class TLUXBaseController;

class TLUXChangeLink : public TObject {
  DECLARE_CLASS(TLUXChangeLink, TObject)
 public:
  TLUXChangeLink() = default;
  ~TLUXChangeLink() override;

  // The controller this link is registered with, or nullptr.
  TLUXBaseController* Sender() const { return sender_; }
  void SetSender(TLUXBaseController* sender) { sender_ = sender; }

  // Calls OnChange with Sender as the sender.
  virtual void Change();

  TNotifyEvent OnChange;

 private:
  TLUXBaseController* sender_ = nullptr;
};

class TLUXBaseController : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXBaseController, TLUXCustomComponent)
 public:
  explicit TLUXBaseController(TComponent* owner) : TLUXCustomComponent(owner) {}
  ~TLUXBaseController() override;

  static void DeclareProperties(TPropertyList& props);  // About, OnChange

  // Registers the link (nullptr is ignored); a link registered twice stands twice in the list.
  void RegisterChanges(TLUXChangeLink* link);
  // Takes out the first entry that is this link; nothing when it is not registered. The link
  // forgets its sender when no entry of it is left.
  void UnregisterChanges(TLUXChangeLink* link);

  // Nothing while updating or loading; otherwise OnChange, then every registered link.
  void Change() override;

  int LinkCount() const { return static_cast<int>(links_.size()); }
  TLUXChangeLink* Links(int index) const { return links_.at(static_cast<size_t>(index)); }

 private:
  std::vector<TLUXChangeLink*> links_;
};

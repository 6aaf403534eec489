/*
 * Plays effects by duplicating one loaded buffer per item. Initialize takes its state from the
 * collection, Restore loads the wave into the main buffer, and Play then picks an idle duplicate,
 * makes one from the main buffer or reuses a sounding one; a looped item plays the main buffer
 * itself. Replaced duplicates move from bufferList_ to retired_ and are deleted later, because a
 * buffer call may itself cause a restore. Items own their wave and buffers through raw pointers,
 * and buffers are created only while initialized_ is set.
 */
#include "dx/wave_collection.h"

#include <algorithm>

#include "dx/dx_messages.h"

namespace {
// Stored forms find the component by its class name.
[[maybe_unused]] const bool registered = (RegisterClass(TDXWaveList::StaticClass()), true);
}  // namespace

// ---------------------------------------------------------------------------------------------
// TWaveCollectionItem

TWaveCollectionItem::TWaveCollectionItem(TCollection* Collection)
    : THashCollectionItem(Collection), wave_(new TWave) {}

TWaveCollectionItem::~TWaveCollectionItem() {
  Finalize();
  delete wave_;
}

void TWaveCollectionItem::DeclareProperties(TPropertyList& Props) {
  Props.Boolean("Looped", &TWaveCollectionItem::Looped, &TWaveCollectionItem::SetLooped);
  Props.Integer("MaxPlayingCount", &TWaveCollectionItem::MaxPlayingCount, &TWaveCollectionItem::SetMaxPlayingCount);
  Props.Object("Wave", &TWaveCollectionItem::Wave, &TWaveCollectionItem::SetWave);
}

TWaveCollection* TWaveCollectionItem::WaveCollection() const { return static_cast<TWaveCollection*>(Collection()); }

void TWaveCollectionItem::Assign(TPersistent* Source) {
  TWaveCollectionItem* other = dynamic_cast<TWaveCollectionItem*>(Source);
  if (!other) {
    THashCollectionItem::Assign(Source);
    return;
  }
  if (other == this) return;
  // Finalize clears the flag, so it is read beforehand; Restore at the end can then initialise the
  // item again and load the copied wave.
  const bool wasInitialized = initialized_;
  Finalize();
  looped_ = other->looped_;
  SetName(other->Name());
  maxPlayingCount_ = other->maxPlayingCount_;
  frequency_ = other->frequency_;
  pan_ = other->pan_;
  volume_ = other->volume_;
  wave_->Assign(other->wave_);
  if (wasInitialized) Restore();
}

void TWaveCollectionItem::Initialize() {
  // Buffers from an earlier initialisation are dropped first. No wave is loaded here; that is left
  // to Restore.
  Finalize();
  initialized_ = WaveCollection()->Initialized();
}

void TWaveCollectionItem::Finalize() {
  if (!initialized_) return;
  initialized_ = false;
  FreePool();
  FreeRetired();
  FreeAndNil(buffer_);
}

void TWaveCollectionItem::FreePool() {
  // A restore can run inside a call of one of these buffers (a lost buffer restores the whole
  // component), so they are only set aside here.
  retired_.insert(retired_.end(), bufferList_.begin(), bufferList_.end());
  bufferList_.clear();
}

void TWaveCollectionItem::FreeRetired() {
  std::vector<TDirectSoundBuffer*> retired;
  // The member is emptied before the first delete, so it never holds a pointer to a buffer already
  // freed.
  retired.swap(retired_);
  for (TDirectSoundBuffer* b : retired) delete b;
}

TDirectSoundBuffer* TWaveCollectionItem::CreateBuffer() {
  return new TDirectSoundBuffer(WaveCollection()->DXSound()->DSound());
}

TDirectSoundBuffer* TWaveCollectionItem::MainBuffer() {
  // Created on first use. An item that is not initialised gets nullptr, so callers check the flag
  // before they use the result.
  if (!buffer_ && initialized_) buffer_ = CreateBuffer();
  return buffer_;
}

void TWaveCollectionItem::ApplySettings(TDirectSoundBuffer* target) {
  target->SetFrequency(frequency_);
  target->SetPan(pan_);
  target->SetVolume(volume_);
}

void TWaveCollectionItem::Restore() {
  // With no samples there is nothing to load, and existing buffers stay as they are.
  if (wave_->Size() == 0) return;
  if (!initialized_) {
    if (!WaveCollection()->Initialized()) return;
    Initialize();
    if (!initialized_) return;
  }
  FreePool();
  TDirectSoundBuffer* main = MainBuffer();
  main->LoadFromWave(*wave_);
  ApplySettings(main);
}

void TWaveCollectionItem::Play(bool Wait) {
  if (!initialized_) return;
  FreeRetired();
  if (looped_) {
    TDirectSoundBuffer* main = MainBuffer();
    if (!main->IDSBuffer()) return;  // no wave was loaded into it
    main->Stop();
    main->SetPosition(0);
    main->Play(true);
    return;
  }

  TDirectSoundBuffer* chosen = nullptr;
  // The walks over the pool go over a copy: a call that finds its buffer lost restores, which
  // sets the whole pool aside (the buffers themselves live on until the next play).
  const std::vector<TDirectSoundBuffer*> pool = bufferList_;
  for (TDirectSoundBuffer* b : pool)
    if (!b->IsPlaying()) {
      chosen = b;
      break;
    }
  if (!chosen) {
    // With a limit of 2, a play that finds no idle buffer adds a duplicate while the pool holds 0
    // or 1; at 2 the other branch reuses one.
    if (maxPlayingCount_ == 0 || maxPlayingCount_ > static_cast<int32_t>(bufferList_.size())) {
      TDirectSoundBuffer* main = MainBuffer();
      if (!main || !main->IDSBuffer()) return;  // nothing to duplicate
      chosen = CreateBuffer();
      // The duplicate joins the pool only once it has a DirectSound buffer. On failure it is
      // deleted here, as nothing else owns it yet.
      try {
        chosen->Assign(main);
        if (!chosen->IDSBuffer())
          throw EDirectSoundBufferError(DXMessage(dxmsg::SCannotMade, dxmsg::SDirectSoundBuffer));
      } catch (...) {
        delete chosen;
        throw;
      }
      bufferList_.push_back(chosen);
    } else {
      // Every allowed buffer sounds: the oldest is cut off and becomes the newest.
      chosen = bufferList_.front();
      bufferList_.erase(bufferList_.begin());
      bufferList_.push_back(chosen);
    }
  }

  // A reused duplicate may still be sounding or have stopped partway, so it is rewound. Settings
  // are applied at each play because SetFrequency reaches only the main buffer.
  chosen->Stop();
  chosen->SetPosition(0);
  ApplySettings(chosen);
  chosen->Play(false);

  // Blocks the calling thread, checking every 10 ms.
  if (Wait) {
    while (chosen->IsPlaying()) Sleep(10);
  }
}

void TWaveCollectionItem::Stop() {
  if (!initialized_) return;
  // Uses the field and not MainBuffer(), which would create a buffer just to stop it.
  if (buffer_ && buffer_->IDSBuffer()) buffer_->Stop();
  const std::vector<TDirectSoundBuffer*> pool = bufferList_;
  for (TDirectSoundBuffer* b : pool)
    if (b->IDSBuffer()) b->Stop();
}

void TWaveCollectionItem::SetFrequency(int32_t Value) {
  frequency_ = Value;
  if (initialized_) {
    TDirectSoundBuffer* main = MainBuffer();
    if (main->IDSBuffer()) main->SetFrequency(Value);
  }
}

void TWaveCollectionItem::SetLooped(bool Value) {
  if (looped_ == Value) return;
  // Stopping comes before the switch, as a looping main buffer would otherwise go on sounding
  // while new plays use duplicates.
  Stop();
  looped_ = Value;
}

void TWaveCollectionItem::SetMaxPlayingCount(int32_t Value) {
  Value = std::max<int32_t>(Value, 0);
  if (maxPlayingCount_ == Value) return;
  maxPlayingCount_ = Value;
  if (initialized_) {
    const std::vector<TDirectSoundBuffer*> pool = bufferList_;
    for (TDirectSoundBuffer* b : pool)
      if (b->IDSBuffer()) b->Stop();
    // The pool is emptied even when the limit rises; later plays build it again.
    FreePool();
    FreeRetired();
  }
}

// ---------------------------------------------------------------------------------------------
// TWaveCollection

TWaveCollectionItem* TWaveCollection::Find(const std::string& Name) const {
  return FindOrRaise<EWaveCollectionError>(Name, dxmsg::SWaveNotFound);
}

void TWaveCollection::Initialize(TCustomDXSound* DXSound) {
  // Binding comes first, as items reach the sound device through DXSound() when they create
  // buffers.
  Bind(DXSound);
  InitializeItems();
}

// ---------------------------------------------------------------------------------------------
// TCustomDXWaveList

TCustomDXWaveList::TCustomDXWaveList(TComponent* Owner)
    : TDXWaveListBase(Owner, {snDestroying, snInitialize, snFinalize, snRestore}) {}

void TDXWaveList::DeclareProperties(TPropertyList& Props) {
  Props.Object("DXSound", &TCustomDXWaveList::DXSound, &TCustomDXWaveList::SetDXSound);
  Props.Object("Items", &TCustomDXWaveList::Items, &TCustomDXWaveList::SetItems);
}

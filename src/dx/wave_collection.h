// Named sound effects bound to a sound component. Each effect is loaded once into a DirectSound
// buffer; every play takes a free duplicate of it (or makes one), so that one effect can sound
// several times at once. Without an initialised sound component every play does nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dx/direct_sound_buffer.h"
#include "dx/dx_item_collection.h"
#include "dx/dx_list_component.h"
#include "dx/dx_sound.h"
#include "dx/hash_collection.h"
#include "dx/wave.h"
#include "framework/classes.h"

FRAMEWORK_EXCEPTION(EWaveCollectionError, Exception);

class TWaveCollection;

class TWaveCollectionItem : public THashCollectionItem {
  DECLARE_CLASS(TWaveCollectionItem, THashCollectionItem)
 public:
  explicit TWaveCollectionItem(TCollection* Collection);
  ~TWaveCollectionItem() override;
  static void DeclareProperties(TPropertyList& Props);

  // From another item: its settings, name and wave (reloaded when this item was initialised).
  void Assign(TPersistent* Source) override;

  void Initialize();
  void Finalize();
  // Loads the wave into the main buffer and applies frequency, pan and volume; frees the
  // duplicates, which belonged to the buffer as it was.
  void Restore();
  // Plays the effect on a free or new duplicate (Looped: the main buffer, looping). With Wait,
  // returns when the sound has ended.
  void Play(bool Wait);
  void Stop();

  TWaveCollection* WaveCollection() const;
  bool Initialized() const { return initialized_; }
  // 0: the wave's own rate. Applied to the main buffer at once, to duplicates at their next play.
  int32_t Frequency() const { return frequency_; }
  void SetFrequency(int32_t Value);
  bool Looped() const { return looped_; }
  void SetLooped(bool Value);
  // 0: no limit; otherwise a play beyond it cuts the oldest sound off.
  int32_t MaxPlayingCount() const { return maxPlayingCount_; }
  void SetMaxPlayingCount(int32_t Value);
  int32_t Pan() const { return pan_; }
  int32_t Volume() const { return volume_; }
  TWave* Wave() const { return wave_; }
  void SetWave(TWave* Value) { wave_->Assign(Value); }

  // The buffer the wave is loaded into (nullptr before the first restore) and the duplicates.
  TDirectSoundBuffer* Buffer() const { return buffer_; }
  int BufferCount() const { return static_cast<int>(bufferList_.size()); }
  TDirectSoundBuffer* Buffers(int Index) const { return bufferList_.at(static_cast<size_t>(Index)); }

 private:
  TDirectSoundBuffer* MainBuffer();
  TDirectSoundBuffer* CreateBuffer();
  void FreePool();
  void FreeRetired();
  void ApplySettings(TDirectSoundBuffer* target);

  TDirectSoundBuffer* buffer_ = nullptr;
  std::vector<TDirectSoundBuffer*> bufferList_;
  // Duplicates set aside by a restore that may run inside one of their own calls; freed at the
  // next play or at finalisation, when no call of theirs can be running.
  std::vector<TDirectSoundBuffer*> retired_;
  int32_t frequency_ = 0;
  bool initialized_ = false;
  bool looped_ = false;
  int32_t maxPlayingCount_ = 0;
  int32_t pan_ = 0;
  int32_t volume_ = 0;
  TWave* wave_;
};

using TWaveCollectionBase = TDXItemCollection<TWaveCollectionItem, TCustomDXSound>;

class TWaveCollection : public TWaveCollectionBase {
  DECLARE_CLASS(TWaveCollection, TWaveCollectionBase)
 public:
  explicit TWaveCollection(TPersistent* Owner) : TWaveCollectionBase(Owner) {}

  // The item of that name, letter case ignored; EWaveCollectionError "Wave '%s' not found".
  TWaveCollectionItem* Find(const std::string& Name) const;

  // Binds to a sound component (initialised or not) and readies every item.
  void Initialize(TCustomDXSound* DXSound);
  TCustomDXSound* DXSound() const { return Source(); }
};

using TDXWaveListBase = TDXListComponent<TWaveCollection, TCustomDXSound, TDXSoundNotifyCode>;

class TCustomDXWaveList : public TDXWaveListBase {
  DECLARE_CLASS(TCustomDXWaveList, TDXWaveListBase)
 public:
  explicit TCustomDXWaveList(TComponent* Owner);

  TCustomDXSound* DXSound() const { return Source(); }
  // Binds to a sound component; the items follow its state from then on.
  void SetDXSound(TCustomDXSound* Value) { SetSource(Value); }
  TWaveCollection* Items() const { return ListItems(); }
  void SetItems(TWaveCollection* Value) { ListItems()->Assign(Value); }
};

class TDXWaveList : public TCustomDXWaveList {
  DECLARE_CLASS(TDXWaveList, TCustomDXWaveList)
 public:
  explicit TDXWaveList(TComponent* Owner) : TCustomDXWaveList(Owner) {}
  static void DeclareProperties(TPropertyList& Props);
};

/*
 * Picks the frame and control services at every call: the installed object, or the engine's own
 * while the pointer is null. The pointers are not owned, so nothing is freed here.
 */
#include "skin/skin_services.h"

#include "skin/skin_dispatcher.h"
#include "skin/skin_frame_engine.h"

namespace {

TSkinFrameServices* frameServices = nullptr;
TSkinControlServices* controlServices = nullptr;

}  // namespace

TSkinFrameServices& SkinFrameServices() { return frameServices ? *frameServices : SkinFrameEngine(); }
void SetSkinFrameServices(TSkinFrameServices* services) { frameServices = services; }
TSkinControlServices& SkinControlServices() { return controlServices ? *controlServices : SkinControlEngine(); }
void SetSkinControlServices(TSkinControlServices* services) { controlServices = services; }

#include "skin/skin_services.h"

#include "skin/skin_frame_engine.h"

namespace {

TSkinControlServices baseControl;
TSkinFrameServices* frameServices = nullptr;
TSkinControlServices* controlServices = &baseControl;

}  // namespace

TSkinFrameServices& SkinFrameServices() { return frameServices ? *frameServices : SkinFrameEngine(); }
void SetSkinFrameServices(TSkinFrameServices* services) { frameServices = services; }
TSkinControlServices& SkinControlServices() { return *controlServices; }
void SetSkinControlServices(TSkinControlServices* services) { controlServices = services ? services : &baseControl; }

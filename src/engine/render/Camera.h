#pragma once
// A camera component. It looks along +z from its object's world position, turned by the object's
// world z rotation (the object's scale is ignored). Orthographic cameras show 2 x orthographicSize
// world units vertically; perspective ones a vertical field of view in degrees.
//   screen points    pixels of the camera's target from the bottom-left corner; z is the distance
//                    in front of the camera in world units
//   viewport points  0..1 across the camera's rect; z as for screen points
// The target is the screen (engine::Screen) unless a render texture is set. Cameras draw in
// RenderOrder(): base cameras by depth, each followed by its overlay stack in list order.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Affine2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class RenderTexture; // defined by the renderer

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class CameraRenderType { Base, Overlay };

class Camera : public Component {
public:
    Camera();

    // The first enabled camera on an active object marked main (creation order), or null.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    // The order cameras draw in: base cameras by depth (ties in creation order), each followed by
    // the enabled cameras of its stack. Overlay cameras outside any stack do not draw.
    static std::vector<Camera*> RenderOrder();

    // Marks the camera the main one (the familiar "MainCamera" tag).
    bool isMain() const { return isMain_; }
    void setIsMain(bool value) { isMain_ = value; }

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical, degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void setNearClipPlane(float v) { nearClipPlane_ = v; }
    float farClipPlane() const { return farClipPlane_; }
    void setFarClipPlane(float v) { farClipPlane_ = v; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // Bit i set: objects on layer i are drawn.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    bool Culls(int layer) const { return layer < 0 || layer > 31 || ((cullingMask_ >> layer) & 1) == 0; }

    // The render target (null: the screen) and its size in pixels (0: the screen's size).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture, int width = 0, int height = 0);
    int targetWidth() const;
    int targetHeight() const;

    // The viewport as fractions of the target (0, 0, 1, 1 by default) and in pixels.
    Rect rect() const { return rect_; }
    void setRect(Rect rect) { rect_ = rect; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rect.
    float aspect() const;

    // Camera stacking.
    CameraRenderType renderType() const { return renderType_; }
    void setRenderType(CameraRenderType type) { renderType_ = type; }
    // The overlay cameras drawn after this base camera, in order (destroyed ones drop out).
    std::vector<Camera*> cameraStack() const;
    void AddToStack(Camera& overlay);
    void RemoveFromStack(Camera& overlay);
    void ClearStack() { stack_.clear(); }

    // Camera space: x right, y up, z forward (the distance in front of the camera).
    Affine2D cameraToWorldMatrix() const;
    Affine2D worldToCameraMatrix() const { return cameraToWorldMatrix().Inverse(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the camera through the screen point (orthographic: from the near plane, along z).
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isMain_ = false;
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
    float depth_ = 0;
    int cullingMask_ = -1;
    std::shared_ptr<RenderTexture> targetTexture_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    Rect rect_{0, 0, 1, 1};
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<ObjectRef<Camera>> stack_;
    unsigned long long registration_ = 0; // creation order among cameras
};

} // namespace engine

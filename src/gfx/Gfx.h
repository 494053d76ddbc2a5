#pragma once
// The 3D scene layer. Conventions every piece of it, and every user, leans on:
//
// - World: left-handed. x points right, y up, z away from the viewer; the
//   camera looks along its local +z.
// - View space: the eye at the origin, x right, y up, depth along +z (a point
//   in front of the camera has positive view z).
// - Clip space: GL's. The lens maps the near plane to depth -1 and the far
//   plane to +1 (glm::perspectiveLH_NO); the depth test passes nearer
//   fragments (GL_LESS), the depth buffer clears to the far end. A clip-space
//   polygon at depth 0.99 lies just in front of the far plane.
// - Field of view: the full vertical angle in degrees; aspect = width / height.
// - Faces: front faces wind clockwise as seen on screen; back faces are culled
//   unless a material draws both sides.
// - Pixels: view pixels start at the top-left corner, x right, y down;
//   View::project gives (x, y, view depth); frames read back top row first.
// - Textures: UV (0, 0) is the picture's top-left pixel, v grows downwards.
// - Colours: 0xRRGGBB integers in the API, straight (not premultiplied) alpha.
// - Matrices: glm, column vectors (p' = M * p), column-major storage. "Append"
//   applies a transform after the present one, "prepend" before it.
// - Context loss: GPU handles are owned by scene objects; on a loss they are
//   forgotten, not deleted, and made again on next use; while lost nothing is
//   drawn and GpuDevice::driverInfo() reads "Disposed".
#include "gfx/BitmapMaterial.h"
#include "gfx/Camera.h"
#include "gfx/ClipPolygon.h"
#include "gfx/ColorMaterial.h"
#include "gfx/DirectionalLight.h"
#include "gfx/GpuDevice.h"
#include "gfx/Mesh.h"
#include "gfx/Node.h"
#include "gfx/Renderer.h"
#include "gfx/StreamRenderable.h"
#include "gfx/View.h"

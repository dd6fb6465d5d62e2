#pragma once
// The layout interfaces. A component that knows how big it would like to be (text, an image, a
// layout group, a LayoutElement) implements ILayoutElement; layout reads the sizes after calling the
// two Calculate... methods (horizontal first, then vertical, children before parents). Sizes below 0
// mean "no opinion"; among several elements on one object the highest layoutPriority with an opinion
// wins, ties taking the largest value. A component whose preferred size changes (new text, a new
// sprite) calls LayoutRebuilder::MarkLayoutForRebuild on its RectTransform.
//
// Controllers set sizes and positions: self controllers (ContentSizeFitter) size their own element,
// groups place their children; both get SetLayoutHorizontal, then SetLayoutVertical, parents before
// children.
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places its children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own element.
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave alone when ignoreLayout() is true.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine

// A library whose one start-up declares one namespace, one entity type and one attribute to
// the introspection reactor, as a product module does, and caches the attribute's descriptor:
// what the load harness's own tests load.
#include <vok/Builtin.h>
#include <vok/IntrospectionReactor.h>

#define PROBE_EXPORT __attribute__((visibility("default")))

namespace {

class Widget : public Vok::Entity {
 public:
  using Entity::Entity;
  ~Widget() override;
};
Widget::~Widget() = default;

Vok::VokType* widgetType = nullptr;
Vok::VokAttr const* countSlot = nullptr;

void declare(Vok::IntrospectionReactor& r) {
  Vok::VokType* entity = Vok::Entity::_fwkType();
  r.handleNameSpace("Probe");
  r.handleType(widgetType, entity);
  widgetType->sizeIs(sizeof(Widget));
  widgetType->isEntityIs(true);
  for (Vok::VokType::AttributeQueue::IteratorConst it(&entity->attributeQ(), nullptr); !it.atEnd();
       it.advance()) {
    Vok::Ptr<Vok::VokAttr> own = it->ptr()->inheritedAttrFor(widgetType);
    widgetType->attributeQEnq(own);
    r.handleAttr(own);
    r.handleAttrContextExit();
  }
  r.defNoninstantiatingAttr(widgetType, Vok::Name("count"), Vok::Builtin<unsigned int>::_fwkType(),
                            nullptr, {0x220143, 0x1000400}, 2, 258);
  r.handleScopeExit();
  r.handleScopeExit();
}

struct Startup {
  Startup() {
    widgetType = new Vok::VokType(Vok::Name("Widget"), nullptr, Vok::Entity::_fwkType());
    widgetType->referencesLeak();
    widgetType->base()->derivedTypeQEnq(widgetType);
    Vok::Ptr<Vok::IntrospectionReactor> r = Vok::IntrospectionReactor::global();
    if (r->isActive()) declare(*r);
    Vok::VokType::typeNodeIs(widgetType, Vok::Name("Probe::Widget"));
    countSlot = widgetType->attrScope()->attr(Vok::Name("count")).ptr();
  }
} startup;

}  // namespace

extern "C" PROBE_EXPORT Vok::VokAttr const* probeCountSlot() { return countSlot; }

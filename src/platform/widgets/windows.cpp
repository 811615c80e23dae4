/*
 * Keeps one table of window factories by name and another of the instances that stay loaded.
 * create() runs the factory and tells the new form what it keeps; kept() goes through create()
 * only when it holds no live form under that name, and otherwise hands back the one it has.
 */
#include "windows.h"

#include "form.h"

#include <QHash>
#include <QPointer>

namespace windows {
namespace {
struct Entry {
    Factory factory;
    Keeps keeps = Keeps::Entries;
};
QHash<QString, Entry>& factories()
{
    static QHash<QString, Entry> f;
    return f;
}
// A form may be deleted elsewhere, by its parent for example; its QPointer then reads null and the
// next kept() makes a new one.
QHash<QString, QPointer<Form>>& keptForms()
{
    static QHash<QString, QPointer<Form>> k;
    return k;
}
}  // namespace

void add(const QString& name, Factory factory, Keeps keeps)
{
    factories().insert(name, Entry{std::move(factory), keeps});
}

bool has(const QString& name) { return factories().contains(name); }

Keeps keeps(const QString& name) { return factories().value(name).keeps; }

QStringList names()
{
    QStringList n = factories().keys();
    n.sort();
    return n;
}

Form* create(const QString& name, QWidget* parent)
{
    auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    Form* form = it->factory(parent);
    if (form)
        form->setKeepsNothing(it->keeps == Keeps::Nothing);
    return form;
}

Form* kept(const QString& name, QWidget* parent)
{
    QPointer<Form>& p = keptForms()[name];
    if (!p)
        p = create(name, parent);
    return p.data();
}

bool isLoaded(const QString& name)
{
    auto it = keptForms().constFind(name);
    return it != keptForms().constEnd() && !it->isNull();
}

void unload(const QString& name)
{
    auto it = keptForms().find(name);
    if (it == keptForms().end())
        return;
    delete it->data();
    keptForms().erase(it);
}

void unloadAll()
{
    // A copy of the names, because unload() erases from the table.
    const auto names = keptForms().keys();
    for (const QString& n : names)
        unload(n);
}

}  // namespace windows
